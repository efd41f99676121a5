#pragma once

#include <string>

#include "runtime/textures/Texture.h"

namespace rt {
class TextureLibrary;
}

namespace tolka {

// Pictures that carry text: frame 0000 in Korean, 0001 in English.
struct PlayArt {
    // From the play atlas.
    static rt::TexturePtr textTexture(const std::string& base);
    // From a given atlas.
    static rt::TexturePtr textTexture(rt::TextureLibrary& atlas, const std::string& base);
};

}  // namespace tolka

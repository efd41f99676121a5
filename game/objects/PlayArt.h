#pragma once

#include <string>

#include "runtime/textures/Texture.h"

namespace tolka {

// Pictures of the play screen and its popups: looked up in the play atlas, else the shared one.
struct PlayArt {
    // A sub-texture by its full name.
    static rt::TexturePtr texture(const std::string& name);
    // A picture that carries text: frame 0000 in Korean, 0001 in English.
    static rt::TexturePtr textTexture(const std::string& base);
};

}  // namespace tolka

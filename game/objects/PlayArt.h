#pragma once

#include <string>

#include "runtime/textures/Texture.h"

namespace rt {
class Image;
class MovieClip;
class Sprite;
class TextureLibrary;
}  // namespace rt

namespace tolka {

// Pictures of the play screen: text pictures (frame 0000 in Korean, 0001 in English) and the
// untouchable pictures and clips the screen lays out.
struct PlayArt {
    // From the play atlas.
    static rt::TexturePtr textTexture(const std::string& base);
    // From a given atlas.
    static rt::TexturePtr textTexture(rt::TextureLibrary& atlas, const std::string& base);

    // A picture of the play atlas added to a parent at a point; it takes no touches.
    static rt::Image* picture(rt::Sprite& parent, const std::string& name, float x = 0,
                              float y = 0);
    // The same for a text picture in the current language.
    static rt::Image* textPicture(rt::Sprite& parent, const std::string& base, float x = 0,
                                  float y = 0);
    // A clip of the play atlas; it takes no touches.
    static rt::MovieClip* clip(rt::Sprite& parent, const std::string& name, float fps = 12);

    // Turns about its centre.
    template <class T>
    static T* centred(T* obj) {
        obj->setPivot(obj->width() / 2, obj->height() / 2);
        return obj;
    }
};

}  // namespace tolka

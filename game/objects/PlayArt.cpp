/*
 * Looks up play screen textures and adds them to a parent as images or clips that take no touches.
 * The picture helpers share one placing function, and the text variants first choose the frame by
 * language.
 */
#include "game/objects/PlayArt.h"

#include "game/Assets.h"
#include "game/Main.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace tolka {

namespace {
rt::Image* placed(rt::Sprite& parent, rt::TexturePtr texture, float x, float y) {
    auto* image = parent.add<rt::Image>(std::move(texture));
    image->setPosition(x, y);
    image->setTouchable(false);
    return image;
}
}  // namespace

rt::TexturePtr PlayArt::textTexture(const std::string& base) {
    return textTexture(Assets::getAtlas(), base);
}

rt::TexturePtr PlayArt::textTexture(rt::TextureLibrary& atlas, const std::string& base) {
    // Base "ready" becomes "ready0000" when the language is "ko" and "ready0001" for every other
    // language.
    return atlas.texture(base + (Main::LANG == "ko" ? "0000" : "0001"));
}

rt::Image* PlayArt::picture(rt::Sprite& parent, const std::string& name, float x, float y) {
    return placed(parent, Assets::getAtlas().texture(name), x, y);
}

rt::Image* PlayArt::textPicture(rt::Sprite& parent, const std::string& base, float x, float y) {
    return placed(parent, textTexture(base), x, y);
}

// Unlike the pictures, a clip is given no position here; the caller sets one where it needs it.
rt::MovieClip* PlayArt::clip(rt::Sprite& parent, const std::string& name, float fps) {
    auto* movie = parent.add<rt::MovieClip>(Main::runtime().scheduler(),
                                            Assets::getAtlas().frames(name), fps);
    movie->setTouchable(false);
    return movie;
}

}  // namespace tolka

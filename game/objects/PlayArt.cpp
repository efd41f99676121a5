#include "game/objects/PlayArt.h"

#include "game/Assets.h"
#include "game/Main.h"

namespace tolka {

rt::TexturePtr PlayArt::textTexture(const std::string& base) {
    return textTexture(Assets::getAtlas(), base);
}

rt::TexturePtr PlayArt::textTexture(rt::TextureLibrary& atlas, const std::string& base) {
    return atlas.texture(base + (Main::LANG == "ko" ? "0000" : "0001"));
}

}  // namespace tolka

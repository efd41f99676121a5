#include "game/objects/PlayArt.h"

#include "game/Assets.h"
#include "game/Main.h"

namespace tolka {

rt::TexturePtr PlayArt::texture(const std::string& name) {
    if (rt::TexturePtr found = Assets::getAtlas().find(name)) return found;
    return Assets::getAtlas2().texture(name);
}

rt::TexturePtr PlayArt::textTexture(const std::string& base) {
    return texture(base + (Main::LANG == "ko" ? "0000" : "0001"));
}

}  // namespace tolka

#include "game/ui/PlayButtons.h"

#include "game/Assets.h"
#include "game/manager/SoundMgr.h"

namespace tolka {

rt::TexturePtr PlayButtons::texture(const std::string& name) {
    if (rt::TexturePtr found = Assets::getAtlas().find(name)) return found;
    return Assets::getAtlas2().texture(name);
}

rt::Button* PlayButtons::add(rt::Sprite& parent, const std::string& name, float x, float y,
                             std::function<void()> action) {
    auto* button = parent.add<rt::Button>(texture(name));
    button->setPosition(x, y);
    button->addEventListener(rt::Event::TRIGGERED, [fn = std::move(action)](rt::Event&) {
        SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
        fn();
    });
    return button;
}

}  // namespace tolka

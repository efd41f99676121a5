/*
 * Adds a named and placed button to a parent sprite, whose press plays the click sound and then
 * runs the given action.
 */
#include "game/ui/PlayButtons.h"

#include "game/manager/SoundMgr.h"
#include "game/objects/PlayArt.h"

namespace tolka {

rt::Button* PlayButtons::add(rt::Sprite& parent, rt::TextureLibrary& atlas, const std::string& name,
                             const std::string& base, float x, float y,
                             std::function<void()> action) {
    auto* button = parent.add<rt::Button>(PlayArt::textTexture(atlas, base));
    button->setName(name);
    button->setPosition(x, y);
    // The listener owns the action and calls it untested, so it must not be an empty function.
    button->addEventListener(rt::Event::TRIGGERED, [fn = std::move(action)](rt::Event&) {
        SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
        fn();
    });
    return button;
}

}  // namespace tolka

/*
 * Builds the pause popup once, hidden, and afterwards only switches it: init and destroy change
 * visibility and the buttons' touch together. Home and restart go through leave, while resume
 * calls its choice directly.
 */
#include "game/ui/PopPause.h"

#include <utility>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/PlayArt.h"
#include "game/ui/PlayButtons.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"

namespace tolka {

namespace {
constexpr float TITLE_Y = 470;
}

PopPause::PopPause(Choices choices) : _choices(std::move(choices)) {
    setName("PopPause");
    // The dimmed play screen behind takes no touches while paused.
    auto* backdrop = add<rt::Quad>(480, 800, 0x000000);
    backdrop->setAlpha(0.5f);
    auto* panel = add<rt::Image>(Assets::getAtlas().texture("pauseBg0000"_game1));
    panel->setPosition((480 - panel->width()) / 2, (800 - panel->height()) / 2);
    // The title rides on the band's top edge, above the buttons.
    auto* title = PlayArt::centred(PlayArt::textPicture(*this, "pauseTxt"_game1));
    title->setPosition(240, TITLE_Y);
    _home = PlayButtons::add(*this, Assets::getAtlas(), "pauseHome", "homeBtn"_game1, 6, 530,
                             [this] { leave(_choices.home); });
    // Unlike the other two, this neither closes the popup nor continues the sound; both are left
    // to the callback.
    _resume = PlayButtons::add(*this, Assets::getAtlas(), "pauseResume", "resumeBtn"_game1, 164,
                               542, [this] { _choices.resume(); });
    _restart = PlayButtons::add(*this, Assets::getAtlas(), "pauseRestart", "restartBtn"_game1, 321,
                                534, [this] { leave(_choices.restart); });
    destroy();
}

// The step runs last, when the sound is back and the popup is already closed.
void PopPause::leave(const std::function<void()>& step) {
    SoundMgr::getInstance().continueSound();
    destroy();
    step();
}

void PopPause::respond(bool on) {
    for (rt::Button* button : {_home, _resume, _restart}) button->setTouchable(on);
}

void PopPause::init() {
    respond(true);
    setVisible(true);
}

// Hides without freeing anything, so init can show the popup again; the constructor uses it to
// start hidden.
void PopPause::destroy() {
    respond(false);
    setVisible(false);
}

}  // namespace tolka

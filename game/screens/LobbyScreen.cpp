/*
 * Carries the behaviour shared by the lobby screens. Subclasses register their bottom buttons in
 * build(), which drawScreen() runs once; initialize() then shows the screen, attaches the presses,
 * calls enter() and opens the popups and the ad. _lowButtons is the shared state: it holds each
 * button's resting height and action, which listen(), showLowBtn() and hideLowBtn() work from.
 */
#include "game/screens/LobbyScreen.h"

#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/AdMgr.h"
#include "game/manager/MailMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/PlayArt.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/textures/TextureLibrary.h"

namespace tolka {

LobbyScreen::LobbyScreen(Game& game, int mode) : _game(game), _mode(mode) {}

// Builds only the first time but reports to the game on every call, also when initialize() draws
// the screen on demand.
void LobbyScreen::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        build();
    }
    _game.makeScreenHandler(this);
}

rt::Button* LobbyScreen::addLowButton(rt::TextureLibrary& atlas, const std::string& base, float x,
                                      float y, bool sliding, std::function<void()> press) {
    auto* button = add<rt::Button>(PlayArt::textTexture(atlas, base));
    button->setName(base);
    button->setPosition(x, y);
    // The press is only stored here; listen() attaches it on entry.
    _lowButtons.push_back({button, base, &atlas, y, sliding, std::move(press)});
    return button;
}

void LobbyScreen::addNewMailIcon(rt::TextureLibrary& atlas, float x, float y) {
    _newMailIcon = add<rt::Image>(atlas.texture("newMailIcon0000"));
    _newMailIcon->setName("newMailIcon");
    _newMailIcon->setPosition(x, y);
    _newMailIcon->setTouchable(false);
    _newMailIcon->setVisible(false);
}

rt::Button* LobbyScreen::button(const std::string& name) const {
    for (const LowButton& low : _lowButtons) {
        if (low.base == name) return low.button;
    }
    return nullptr;
}

void LobbyScreen::listen(bool on) {
    for (std::size_t i = 0; i < _lowButtons.size(); ++i) {
        const LowButton& low = _lowButtons[i];
        // Removing first keeps a repeated listen(true) from firing a press twice.
        low.button->removeEventListeners(rt::Event::TRIGGERED);
        if (!on) continue;
        low.button->setUpState(PlayArt::textTexture(*low.atlas, low.base));
        // Captures the index, not a reference, which would dangle if the vector grew.
        low.button->addEventListener(rt::Event::TRIGGERED,
                                     [this, i](rt::Event&) { _lowButtons[i].press(); });
    }
}

void LobbyScreen::initialize() {
    if (!_drawn) drawScreen();
    setVisible(true);
    listen(true);
    if (_newMailIcon) _newMailIcon->setVisible(MailMgr::getInstance().newFlag());
    enter();
    SoundMgr::getInstance().playMusic(0);
    // Resets buttons left at y 800 by the last visit. It must precede gotoReady(), whose slide it
    // would otherwise undo.
    showLowBtn(false);
    MyDataMgr& data = MyDataMgr::getInstance();
    if (data.restartFlag()) {
        // Restart keeps the mode and stage of the game just left.
        data.setRestartFlag(false);
        gotoReady(false);
    } else {
        data.setNowGameMode(_mode);
        _game.initPrePopup();
    }
    showFullBanner();
}

void LobbyScreen::showFullBanner() {
    _lastFullBanner = 0;
    // Entries without a due ad do not use up the certain one: not due, due, due gives 0, 1, -1.
    if (fullBannerDue()) {
        // Certain on the first request of the run, then at the server's probability.
        _lastFullBanner = _enteredBefore ? -1 : 1;
        _enteredBefore = true;
        AdMgr::getInstance().showFullBanner(_lastFullBanner);
    }
}

void LobbyScreen::disposeTemporarily() {
    setVisible(false);
    listen(false);
}

// The flag affects only the popup; the buttons slide either way.
void LobbyScreen::gotoReady(bool animated) {
    hideLowBtn();
    _game.showReady(animated);
}

void LobbyScreen::showLowBtn(bool animated) {
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    for (const LowButton& low : _lowButtons) {
        // A hiding tween still running would pull the button down again.
        scheduler.removeTweens(low.button);
        if (!animated || !low.sliding) {
            low.button->setY(low.restY);
        } else {
            scheduler.tween(low.button, rt::seconds(LOW_BTN_TIME), rt::Easing::easeOutBack)
                ->y(low.restY);
        }
    }
}

void LobbyScreen::hideLowBtn() {
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    for (const LowButton& low : _lowButtons) {
        if (!low.sliding) continue;
        scheduler.removeTweens(low.button);
        scheduler.tween(low.button, rt::seconds(LOW_BTN_TIME), rt::Easing::easeIn)
            ->y(LOW_BTN_HIDDEN_Y);
    }
}

void LobbyScreen::openMail() {
    // The mark's visibility doubles as the unread state, so readNew() runs only while it shows.
    if (_newMailIcon && _newMailIcon->visible()) {
        _newMailIcon->setVisible(false);
        MailMgr::getInstance().readNew();
    }
    _game.showPop("mail");
}

void LobbyScreen::openInvite() {
    _game.showPop("invite");
}

// Unlike mail and invite, the shop needs the sliding buttons out of the way.
void LobbyScreen::openCharShop() {
    hideLowBtn();
    _game.showCharShop();
}

}  // namespace tolka

/*
 * Builds a full-screen promotion of one game and runs it until it is closed. The constructor lays
 * out the art, then starts a once-a-second countdown that ends by swapping the number for a close
 * button, while a frame listener moves the icon. The install button, the close button and outside
 * callers all end in close, which hides the page and tells its owner; the page does not delete
 * itself.
 */
#include "game/platform/InterstitialPage.h"

#include <cmath>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/platform/PromotedGames.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

namespace tolka {

InterstitialPage::InterstitialPage(int game, std::function<void()> onInstall,
                                   std::function<void()> onClose)
    : _onInstall(std::move(onInstall)), _onClose(std::move(onClose)) {
    setName("InterstitialPage");
    const bool ko = Main::LANG == "ko";
    // The backdrop takes every touch: nothing below the ad answers while it shows.
    addChild(Assets::create(adFrame("adPageBg", game)))->setName("adPageBg");

    auto* tag = addChild(Assets::create("adTag"_bitmap));
    tag->setPosition(14, 18);
    tag->setTouchable(false);

    _icon = addChild(Assets::create(adFrame("adPageIcon"_bitmap, game)));
    // With the pivot at its middle the icon scales and turns around its own centre, and the
    // position below places that centre.
    _icon->setPivot(_icon->width() / 2, _icon->height() / 2);
    _icon->setPosition(240, 262);
    _icon->setTouchable(false);

    auto* title = addChild(Assets::create(adTitleFrame(game, ko)));
    // Subtracting half the width centres the title on x 240: a title 200 wide starts at 140 and
    // ends at 340.
    title->setPosition(240 - title->width() / 2, 404);
    title->setTouchable(false);

    auto* band = add<rt::Quad>(420, 92, 0x1A1030);
    band->setAlpha(0.35f);
    band->setPosition(30, 508);
    band->setTouchable(false);
    // The index is used unchecked, so game must be a valid position in PROMOTED_GAMES.
    const PromotedGame& promoted = PROMOTED_GAMES[game];
    auto* tagline = add<rt::TextField>(400, 84, ko ? promoted.taglineKo : promoted.taglineEn,
                                       "Verdana", 21, 0xFFFFFF, true);
    tagline->setPosition(40, 512);
    tagline->setTouchable(false);

    _installBtn =
        add<rt::Button>(Assets::getTexture(ko ? "adPageBtn0000"_bitmap : "adPageBtn0001"_bitmap));
    _installBtn->setName("adInstall");
    _installBtn->setPosition(240 - _installBtn->width() / 2, 640);
    _installBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        // Install works during the countdown too, so this is a way out before the close button
        // appears. The callback runs before the page closes.
        if (_onInstall) _onInstall();
        close();
    });

    _countdownBg = add<rt::Quad>(44, 44, 0x000000);
    _countdownBg->setAlpha(0.4f);
    _countdownBg->setPosition(420, 18);
    _countdown = add<rt::TextField>(44, 44, "", "Verdana", 22, 0xFFFFFF, true);
    _countdown->setPosition(420, 18);
    _countdown->setTouchable(false);
    _closeBtn = add<rt::Button>(Assets::getTexture("adClose"_bitmap));
    _closeBtn->setName("adClose");
    _closeBtn->setPosition(414, 12);
    // The button lies over the countdown and stays hidden until tick reveals it.
    _closeBtn->setVisible(false);
    _closeBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { close(); });

    _shownAt = Main::runtime().clock().now();
    addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { animate(); });
    // Started last, because tick uses the countdown and close button built above.
    tick(CLOSE_DELAY);
}

InterstitialPage::~InterstitialPage() {
    // The pending call captures this, so it must not outlive the page.
    if (_tickCall) Main::runtime().scheduler().cancelCall(_tickCall);
}

void InterstitialPage::tick(int secondsLeft) {
    // The call that led here has already fired; zero marks that none is pending, so the destructor
    // does not cancel a spent one.
    _tickCall = 0;
    if (secondsLeft <= 0) {
        _countdown->setVisible(false);
        _countdownBg->setVisible(false);
        _closeBtn->setVisible(true);
        return;
    }
    _countdown->setText(std::to_string(secondsLeft));
    // Each call schedules the next: tick(3) shows 3, 2 and 1 for a second each, then tick(0) shows
    // the close button.
    _tickCall = Main::runtime().scheduler().delayCall(
        rt::seconds(1), [this, secondsLeft] { tick(secondsLeft - 1); });
}

void InterstitialPage::animate() {
    // The icon breathes, so the page reads as a live ad rather than a still picture.
    const double t = static_cast<double>(Main::runtime().clock().now() - _shownAt) / 1000.0;
    // The scale swings between 0.96 and 1.04 about every 2 seconds; the tilt runs at half that
    // rate, about 4 seconds a swing.
    _icon->setScale(static_cast<float>(1 + 0.04 * std::sin(t * 3.2)));
    _icon->setRotation(static_cast<float>(0.05 * std::sin(t * 1.6)));
}

bool InterstitialPage::closable() const {
    // The close button's visibility doubles as the state, so the back key and the button become
    // usable at the same moment.
    return _closeBtn->visible();
}

void InterstitialPage::close() {
    // Several paths can ask to close; the flag makes the owner hear of it once. It is set before
    // the callback, so a close called from inside the callback returns here.
    if (_closed) return;
    _closed = true;
    setVisible(false);
    if (_onClose) _onClose();
}

}  // namespace tolka

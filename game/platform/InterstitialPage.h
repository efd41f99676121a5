#pragma once

#include <cstdint>
#include <functional>

#include "runtime/anim/Clock.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class Image;
class Quad;
class TextField;
}  // namespace rt

namespace tolka {

// The desktop ad network's full-screen ad: a poster for one of the studio's other games over the
// whole stage. Like a phone's interstitial it cannot be closed at once: a countdown stands where
// the close control ("adClose") appears after CLOSE_DELAY. "Play Free" ("adInstall") opens the
// game's page and closes the ad.
class InterstitialPage : public rt::Sprite {
  public:
    static constexpr int CLOSE_DELAY = 3;  // seconds

    // game indexes PROMOTED_GAMES; onInstall opens its page; onClose runs once when the page
    // has closed, by the control, the install button or the back key.
    InterstitialPage(int game, std::function<void()> onInstall, std::function<void()> onClose);
    ~InterstitialPage() override;

    bool closable() const;
    // Closes the page (once), whether or not the control shows yet.
    void close();

    rt::Button* closeBtn() const { return _closeBtn; }
    rt::Button* installBtn() const { return _installBtn; }

  private:
    void tick(int secondsLeft);
    void animate();

    std::function<void()> _onInstall;
    std::function<void()> _onClose;
    rt::Image* _icon = nullptr;
    rt::Button* _closeBtn = nullptr;
    rt::Button* _installBtn = nullptr;
    rt::TextField* _countdown = nullptr;
    rt::Quad* _countdownBg = nullptr;
    rt::Millis _shownAt = 0;
    std::uint64_t _tickCall = 0;
    bool _closed = false;
};

}  // namespace tolka

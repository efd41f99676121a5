#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/screens/GameScreen.h"

namespace rt {
class Button;
class Image;
class TextureLibrary;
}  // namespace rt

namespace tolka {

class Game;

// What the two lobby screens (ranking and map) share: drawn in the staged start-up, the lobby
// music, the bottom buttons that slide away under the pre-game popup and the shop, the mailbox
// button with its new-mail mark, the full-screen ad on entry, and on entry either the pre-game
// popup again after a restart or the popups due on entering a lobby.
class LobbyScreen : public GameScreen {
  public:
    static constexpr double LOW_BTN_TIME = 0.3;
    static constexpr float LOW_BTN_HIDDEN_Y = 800;

    LobbyScreen(Game& game, int mode);

    void drawScreen() override;
    void initialize() override;
    void disposeTemporarily() override;
    // Hides the bottom buttons and opens the pre-game popup.
    void gotoReady(bool animated = true);
    // Brings the sliding bottom buttons back to their places (rising when animated).
    void showLowBtn(bool animated = false);
    // Drops the sliding bottom buttons below the screen.
    void hideLowBtn();

    // The probability handed to the full-screen ad on the last entry: 1 on the first request of
    // the run, -1 (the server's) later, 0 when no ad was due.
    int lastFullBanner() const { return _lastFullBanner; }
    rt::Image* newMailIcon() const { return _newMailIcon; }
    rt::Button* button(const std::string& name) const;

  protected:
    // Builds the screen's own pictures (called once, before the buttons are attached).
    virtual void build() = 0;
    // Entering: the screen's own set-up, after the shared one.
    virtual void enter() = 0;
    // Whether a full-screen ad is due on this entry.
    virtual bool fullBannerDue() const { return true; }

    // A bottom button at its resting place; sliding ones leave under the popups.
    rt::Button* addLowButton(rt::TextureLibrary& atlas, const std::string& base, float x, float y,
                             bool sliding, std::function<void()> press);
    // The mark beside the mailbox button.
    void addNewMailIcon(rt::TextureLibrary& atlas, float x, float y);
    void openMail();
    void openInvite();
    void openCharShop();

    Game& _game;

  private:
    struct LowButton {
        rt::Button* button;
        std::string base;
        rt::TextureLibrary* atlas;
        float restY;
        bool sliding;
        std::function<void()> press;
    };
    void listen(bool on);
    void showFullBanner();

    int _mode;
    bool _drawn = false;
    bool _enteredBefore = false;
    int _lastFullBanner = 0;
    std::vector<LowButton> _lowButtons;
    rt::Image* _newMailIcon = nullptr;
};

}  // namespace tolka

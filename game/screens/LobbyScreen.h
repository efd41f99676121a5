#pragma once

#include <functional>
#include <string>

#include "game/screens/GameScreen.h"

namespace rt {
class TextField;
}

namespace tolka {

class Game;
class LowBtnObj;

// What the two lobby screens (ranking and map) share: drawn in the staged start-up, the bottom
// buttons, the lobby music, and on entry either the pre-game popup again after a restart or the
// popups due on entering a lobby.
class LobbyScreen : public GameScreen {
  public:
    // The screen's background colour, its mode and the message that offers the other mode.
    LobbyScreen(Game& game, std::uint32_t background, int mode, std::string modeKey);

    void drawScreen() override;
    void initialize() override;
    void disposeTemporarily() override;
    // Hides the bottom buttons and opens the pre-game popup.
    void gotoReady(bool animated = true);
    void showLowBtn(bool animated = false);
    void hideLowBtn();

    LowBtnObj* lowBtn() const { return _lowBtn; }

  protected:
    // The line in the middle of the screen.
    virtual std::string headline() const = 0;
    // The play button chose a game of this screen's mode: set its stage.
    virtual void choosePlay() {}

    Game& _game;

  private:
    std::uint32_t _background;
    int _mode;
    std::string _modeKey;
    bool _drawn = false;
    rt::TextField* _headline = nullptr;
    LowBtnObj* _lowBtn = nullptr;
};

}  // namespace tolka

#pragma once

#include "game/screens/GameScreen.h"

namespace rt {
class TextField;
}

namespace tolka {

class Game;
class LowBtnObj;

// The mission map: the ten stages and the way to the pre-game popup.
class InMap : public GameScreen {
  public:
    explicit InMap(Game& game);

    // Builds the map once; reports to Game.
    void drawScreen() override;
    void initialize() override;
    void disposeTemporarily() override;
    // Hides the bottom buttons and opens the pre-game popup for the chosen stage.
    void gotoReady(bool animated = true);
    void showLowBtn(bool animated = false);
    void hideLowBtn();

    LowBtnObj* lowBtn() const { return _lowBtn; }

  private:
    Game& _game;
    bool _drawn = false;
    rt::TextField* _stageTxt = nullptr;
    LowBtnObj* _lowBtn = nullptr;
};

}  // namespace tolka

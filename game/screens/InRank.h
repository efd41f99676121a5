#pragma once

#include "game/screens/GameScreen.h"

namespace rt {
class TextField;
}

namespace tolka {

class Game;
class LowBtnObj;

// The ranking screen: the weekly survival ranking and the way to a survival game.
class InRank : public GameScreen {
  public:
    explicit InRank(Game& game);

    // Builds the screen once; reports to Game.
    void drawScreen() override;
    void initialize() override;
    void disposeTemporarily() override;
    // Hides the bottom buttons and opens the pre-game popup for the survival game.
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

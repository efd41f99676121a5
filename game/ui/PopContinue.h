#pragma once

#include <functional>

#include "game/ui/GamePop.h"

namespace rt {
class Button;
class TextField;
}  // namespace rt

namespace tolka {

class Game;

// The paid continue offered once after time up or out of moves: 5 rubies for a removal and a
// 10 s fever.
class PopContinue : public GamePop {
  public:
    static constexpr int PRICE_RUBY = 5;

    // What the play screen does after the answer: go on, or end the game.
    struct Choices {
        std::function<void()> continueGame;
        std::function<void()> endGame;
    };

    PopContinue(Game& game, Choices choices);

    void drawScreen() override;
    void init(const std::any& data) override;
    using GamePop::init;
    void hide() override;

    // The answer of the continue request.
    void afterBuyItem(bool success);

    void pressOk();
    void pressCancel();

    rt::Button* okBtn() const { return _ok; }
    rt::Button* cancelBtn() const { return _cancel; }
    rt::TextField* message() const { return _text; }

  private:
    void respond(bool on);

    Game& _game;
    Choices _choices;
    bool _drawn = false;
    rt::Button* _ok = nullptr;
    rt::Button* _cancel = nullptr;
    rt::TextField* _text = nullptr;
};

}  // namespace tolka

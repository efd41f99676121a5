#pragma once

#include <array>
#include <functional>

#include "game/ui/PopPanel.h"

namespace tolka {

class Game;
class LabelBtnObj;

// The pre-game popup: the items bought before a game and the start button.
class PopReady : public PopPanel {
  public:
    static constexpr int ITEM_COUNT = 6;

    explicit PopReady(Game& game);

    // Builds the content; reports to Game when done.
    void drawScreen() override;
    // Opens; the datum is the animate flag (true unless given false).
    void init(const std::any& data) override;
    using PopPanel::init;
    // Stops listening and closes; invisible 0.3 s later.
    void hide() override;

    // Sends the start request, whose answer enters the game; the server client sets it when it
    // starts. Without one, start enters the game at once.
    void setStartRequest(std::function<void()> request) { _startRequest = std::move(request); }

    bool getActiveItem(int index) const;
    void setActiveItem(int index, bool active);
    LabelBtnObj* startBtn() const { return _startBtn; }

  private:
    void start();

    Game& _game;
    bool _drawn = false;
    std::array<bool, ITEM_COUNT> _activeItems{};
    LabelBtnObj* _startBtn = nullptr;
    std::function<void()> _startRequest;
};

}  // namespace tolka

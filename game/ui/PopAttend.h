#pragma once

#include "game/ui/PopPanel.h"

namespace tolka {

class Game;

// The daily attendance card.
class PopAttend : public PopPanel {
  public:
    explicit PopAttend(Game& game);

    // Drawn in the staged start-up; reports to Game when done.
    void drawScreen() override;

  private:
    Game& _game;
};

}  // namespace tolka

#pragma once

#include "game/ui/PopPanel.h"

namespace tolka {

class Game;

// The strawberry shop.
class PopBerry : public PopPanel {
  public:
    explicit PopBerry(Game& game);
};

}  // namespace tolka

#pragma once

#include "game/ui/PopPanel.h"

namespace tolka {

class Game;

// The mailbox: gifts from friends and the studio.
class PopMail : public PopPanel {
  public:
    explicit PopMail(Game& game);
};

}  // namespace tolka

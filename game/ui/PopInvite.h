#pragma once

#include "game/ui/PopPanel.h"

namespace tolka {

class Game;

// Invitations of friends found in the contacts.
class PopInvite : public PopPanel {
  public:
    explicit PopInvite(Game& game);
};

}  // namespace tolka

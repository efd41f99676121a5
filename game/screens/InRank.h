#pragma once

#include "game/screens/LobbyScreen.h"

namespace tolka {

class Game;

// The ranking screen: the weekly survival ranking and the way to a survival game.
class InRank : public LobbyScreen {
  public:
    explicit InRank(Game& game);

  protected:
    std::string headline() const override;
};

}  // namespace tolka

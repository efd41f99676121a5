#pragma once

#include "game/screens/LobbyScreen.h"

namespace rt {
class TextField;
}

namespace tolka {

class Game;

// The ranking screen: the weekly survival ranking of all players or of the player's friends,
// the time left in the week, and the way to a survival game.
class InRank : public LobbyScreen {
  public:
    explicit InRank(Game& game);

    rt::TextField* timeTxt() const { return _timeTxt; }

  protected:
    void build() override;
    void enter() override;

  private:
    rt::TextField* _timeTxt = nullptr;
};

}  // namespace tolka

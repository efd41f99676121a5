#pragma once

#include "game/screens/LobbyScreen.h"

namespace tolka {

class Game;

// The mission map: the ten stages and the way to the pre-game popup.
class InMap : public LobbyScreen {
  public:
    explicit InMap(Game& game);

  protected:
    std::string headline() const override;
    // The play button starts the furthest open stage.
    void choosePlay() override;
};

}  // namespace tolka

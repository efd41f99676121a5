#pragma once

#include "game/ui/PopPanel.h"

namespace tolka {

class Game;

// The ranking of one mission stage; opened with the stage number.
class PopMisRank : public PopPanel {
  public:
    explicit PopMisRank(Game& game);

    void init(const std::any& data) override;
    using PopPanel::init;
    // The stage whose ranking shows (-1 before the first opening).
    int stage() const { return _stage; }

  private:
    int _stage = -1;
};

}  // namespace tolka

#pragma once

#include "game/ui/PopPanel.h"

namespace tolka {

class Game;

// The box animation that covers the wait for a character draw's answer.
class PopCharBuy : public PopPanel {
  public:
    explicit PopCharBuy(Game& game);

    // Opens for draw type 0 (gold) or 1 (ruby).
    void init(const std::any& data) override;
    using PopPanel::init;
    // The server granted the draw; the box opens at the end of its waiting loop.
    void afterBuyAni() { _granted = true; }
    int type() const { return _type; }
    bool granted() const { return _granted; }

  private:
    int _type = 0;
    bool _granted = false;
};

}  // namespace tolka

#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class Image;
}

namespace tolka {

// The big signs over the middle of the board: ready and go before play, time up and out of
// moves at its ends.
class PlaySigns : public rt::Sprite {
  public:
    PlaySigns();

    // Every sign hidden and still.
    void hideAll();
    void showReady();
    // Ready gives way to go.
    void showGo();
    // Go grows away while it fades, then hides.
    void leaveGo();
    // The sign of an end: time up, or out of moves.
    void showEnd(bool timeUp);
    void hideEnd();

    rt::Image* timeUp() const { return _timeUp; }
    rt::Image* outOfMoves() const { return _outOfMoves; }

  private:
    // Shows a sign growing in with an elastic ease.
    static void popIn(rt::Image* sign);

    rt::Image* _ready = nullptr;
    rt::Image* _go = nullptr;
    rt::Image* _timeUp = nullptr;
    rt::Image* _outOfMoves = nullptr;
};

}  // namespace tolka

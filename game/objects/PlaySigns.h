#pragma once

#include <array>

#include "game/objects/Motion.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Image;
}

namespace tolka {

// The big signs over the middle of the board: ready and go before play, time up and out of
// moves at its ends. Their motions are made once, so the frames that end a game allocate
// nothing.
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

    rt::Image* timeUp() const { return _signs[TIME_UP]; }
    rt::Image* outOfMoves() const { return _signs[OUT_OF_MOVES]; }

  private:
    enum Sign { READY, GO, TIME_UP, OUT_OF_MOVES, COUNT };

    // Shows a sign growing in with an elastic ease.
    void popIn(Sign sign);

    std::array<rt::Image*, COUNT> _signs{};
    std::array<Motion, COUNT> _pops;
    Motion _goAway;
};

}  // namespace tolka

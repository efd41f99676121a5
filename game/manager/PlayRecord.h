#pragma once

#include <optional>

#include "game/play/FinalTally.h"
#include "game/play/GameSave.h"

namespace tolka {

class PlaySession;

// Carries the outcome of a game into the player record and says what the server must store:
// the experience and a level-up at the end, the best score once the result has read the old
// one, and the gold spent in play when a game is left.
class PlayRecord {
  public:
    // The tallies of a finished game; its experience joins the record, and a level-up fills
    // the strawberries at the server's time.
    FinalTally finish(const PlaySession& session, bool clear) const;
    // The save of a finished game: the gold earned less the gold spent, which is then settled,
    // and the score when it is a new best, which the record then holds (a new weekly best
    // makes the cached rankings stale).
    GameSave save(const FinalTally& tally, PlaySession& session) const;
    // A game left before its result: the save charging the gold spent in play, if any.
    std::optional<GameSave> chargeSpent(PlaySession& session) const;
};

}  // namespace tolka

#pragma once

#include <functional>

#include "game/play/FinalTally.h"
#include "game/play/GameSave.h"

namespace tolka {

class PlaySession;

// Carries the outcome of a game into the player record and hands the save to the server
// client: the experience and a level-up at the end, the best score once the result has read
// the old one, and the gold spent in play when a game is left.
class PlayRecord {
  public:
    using SaveRequest = std::function<void(const GameSave&)>;

    // The server client sends what it is given; without one nothing leaves the device.
    void setSaveRequest(SaveRequest request) { _save = std::move(request); }
    // Server time in seconds, for the strawberries a level-up fills.
    void setServerClock(std::function<long long()> clock) { _clock = std::move(clock); }

    // The tallies of a finished game; its experience joins the record, with a level-up.
    FinalTally finish(const PlaySession& session, bool clear) const;
    // Writes a new best and saves the game with the gold earned less the gold spent, which
    // is then settled.
    void save(const FinalTally& tally, PlaySession& session) const;
    // A game left before its result: only the gold spent in play is charged.
    void chargeSpent(PlaySession& session) const;

  private:
    SaveRequest _save;
    std::function<long long()> _clock;
};

}  // namespace tolka

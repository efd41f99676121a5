#pragma once

#include <cstdint>

namespace rt {

// Game time in integer milliseconds.
using Millis = std::int64_t;

// Converts seconds (as the game writes durations) to milliseconds, rounded to nearest.
constexpr Millis seconds(double s) {
    return static_cast<Millis>(s * 1000.0 + (s >= 0 ? 0.5 : -0.5));
}

class Scheduler;

// What time it is, for everyone: game time is the scheduler's (what the frames advanced, so
// touches, tweens and the game's rules never drift apart); wall time is the calendar's, real in a
// window and, in a virtual run, the start's wall time plus the game time, so a script replays
// the same.
class Clock {
  public:
    Clock(const Scheduler& scheduler, bool virtualWall);

    // Milliseconds of game time since the start.
    Millis now() const;
    // Seconds since 1970 (UTC).
    std::int64_t epochSeconds() const;

  private:
    const Scheduler& scheduler_;
    bool virtualWall_;
    std::int64_t startEpoch_;
};

}  // namespace rt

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
// touches, tweens and the game's rules never drift apart); wall time is the calendar's, the same
// as the server's, also in a headless run (a server it talks to counts real seconds).
class Clock {
  public:
    explicit Clock(const Scheduler& scheduler) : scheduler_(scheduler) {}

    // Milliseconds of game time since the start.
    Millis now() const;
    // The application's millisecond counter: game time plus every stall the frames did not
    // catch up on (a hidden window, a stopped process), so it keeps to real time where game
    // time keeps to the frames. Headless, where time is virtual, it is game time.
    Millis counter() const;
    // Real time that passed without advancing game time.
    void addStall(Millis ms) { stalled_ += ms; }
    // Seconds since 1970 (UTC).
    static std::int64_t epochSeconds();

  private:
    const Scheduler& scheduler_;
    Millis stalled_ = 0;
};

}  // namespace rt

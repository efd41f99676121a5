#pragma once

#include <cstdint>

namespace rt {

// Game time in integer milliseconds.
using Millis = std::int64_t;

// Converts seconds (as the game writes durations) to milliseconds, rounded to nearest.
constexpr Millis seconds(double s) {
    return static_cast<Millis>(s * 1000.0 + (s >= 0 ? 0.5 : -0.5));
}

// The one monotonic millisecond counter of the process. Real: milliseconds since start-up.
// Virtual (tests, headless runs): stands still until advanced.
class Clock {
  public:
    // The process-wide clock.
    static Clock& shared();

    // Milliseconds since the clock started.
    Millis now() const;
    // Switches between the real and the virtual source, keeping now() continuous.
    void setVirtual(bool on);
    // True when virtual.
    bool isVirtual() const { return virtual_; }
    // Moves a virtual clock forward by ms (ignored for the real clock or ms < 0).
    void advance(Millis ms);
    // Restarts at 0 (tests).
    void reset();

  private:
    Millis realNow() const;
    bool virtual_ = false;
    Millis virtualNow_ = 0;
    Millis realOrigin_ = 0;
    Millis offset_ = 0;
};

}  // namespace rt

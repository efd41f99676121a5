#pragma once

#include <cstdint>

namespace tolka {

// The clock of a timed game and the measured play time of every game. Time is handed in as
// milliseconds of the application's monotonic counter.
class PlayClock {
  public:
    static constexpr int WARNING_TIME = 5000;

    enum class Tick { IDLE, RUNNING, WARNING, TIME_UP };

    // A new game: origins at 0, stopped.
    void reset(bool timed, int maxTime);
    // The first start: both origins at now.
    void start(std::int64_t now);
    void pause(std::int64_t now);
    // Both origins move by the paused time, each capped at now.
    void resume(std::int64_t now);
    // The game ended: the play time is measured.
    void end(std::int64_t now);
    // Moves the recorded pause moment back, so that the next resume gives that much more time.
    void shiftPause(int ms) { _pauseT -= ms; }
    // A time credit; whatever would go beyond the full time is lost.
    void credit(int ms, std::int64_t now);
    // One tick of the running clock; TIME_UP once, then the clock stops.
    Tick tick(std::int64_t now);

    bool timed() const { return _timed; }
    bool running() const { return _running; }
    int maxTime() const { return _maxTime; }
    int timeLeft() const { return _gTime; }
    int playTotal() const { return _playTotalT; }
    double fraction() const { return _maxTime > 0 ? static_cast<double>(_gTime) / _maxTime : 0.0; }

  private:
    bool _timed = false;
    bool _running = false;
    int _maxTime = 0;
    int _gTime = 0;
    std::int64_t _startT = 0;
    std::int64_t _playT = 0;
    std::int64_t _pauseT = 0;
    int _playTotalT = 0;
};

}  // namespace tolka

/*
 * The time left is derived, not counted down: the full time less the distance from a start origin
 * to now, so pauses and credits both work by moving that origin forward. A second origin, moved
 * only by pauses, measures the play time.
 */
#include "game/play/PlayClock.h"

#include <algorithm>

namespace tolka {

void PlayClock::reset(bool timed, int maxTime) {
    _timed = timed;
    _running = false;
    _maxTime = timed ? maxTime : 0;
    _gTime = _maxTime;
    _startT = _playT = _pauseT = 0;
    _playTotalT = 0;
}

void PlayClock::start(std::int64_t now) {
    _startT = _playT = now;
    _running = _timed;
}

void PlayClock::pause(std::int64_t now) {
    _pauseT = now;
    _running = false;
}

void PlayClock::resume(std::int64_t now) {
    const std::int64_t paused = now - _pauseT;
    _startT = std::min(_startT + paused, now);
    _playT = std::min(_playT + paused, now);
    _running = _timed;
}

void PlayClock::end(std::int64_t now) {
    _pauseT = now;
    _playTotalT = static_cast<int>(now - _playT);
    _running = false;
}

void PlayClock::credit(int ms, std::int64_t now) {
    // With 40000 of 60000 ms left, a 3000 ms credit puts the origin 17000 ms back, leaving 43000.
    _startT = std::min(_startT + ms, now);
}

PlayClock::Tick PlayClock::tick(std::int64_t now) {
    if (!_running) return Tick::IDLE;
    _gTime = static_cast<int>(_maxTime - (now - _startT));
    if (_gTime <= 0) {
        _gTime = 0;
        _running = false;
        return Tick::TIME_UP;
    }
    return _gTime < WARNING_TIME ? Tick::WARNING : Tick::RUNNING;
}

}  // namespace tolka

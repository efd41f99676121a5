/*
 * Drives a timer through single scheduler calls tagged with the timer: each tick arms the next, so
 * at most one call is pending. Stopping, changing the delay and destruction cancel by that tag.
 */
#include "runtime/anim/Timer.h"

#include <algorithm>

#include "runtime/anim/Scheduler.h"

namespace rt {

Timer::Timer(Scheduler& scheduler, Millis delayMs, int repeatCount)
    : scheduler_(scheduler),
      delay_(std::max<Millis>(1, delayMs)),
      repeatCount_(std::max(0, repeatCount)) {}

Timer::~Timer() {
    // The flag is a local of the running tick(), which reads it to return without touching the
    // destroyed members.
    if (destroyedFlag_) *destroyedFlag_ = true;
    scheduler_.cancelTimer(this);
}

void Timer::arm() {
    // During a tick the scheduler's time is that tick's due time, so ticks don't drift with frame
    // length.
    scheduler_.schedule(scheduler_.now() + delay_, {}, this);
}

void Timer::start() {
    if (running_) return;
    if (repeatCount_ != 0 && count_ >= repeatCount_) return;
    running_ = true;
    arm();
}

void Timer::stop() {
    running_ = false;
    scheduler_.cancelTimer(this);
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(Millis ms) {
    delay_ = std::max<Millis>(1, ms);
    // A running timer starts its wait afresh: time already waited is dropped.
    if (running_) {
        scheduler_.cancelTimer(this);
        arm();
    }
}

void Timer::tick() {
    if (!running_) return;
    ++count_;
    bool last = repeatCount_ != 0 && count_ >= repeatCount_;
    // The next tick is armed before the callbacks, so they may stop, reset or restart freely.
    if (last)
        running_ = false;
    else
        arm();
    bool destroyed = false;  // the tick callback may destroy the timer
    destroyedFlag_ = &destroyed;
    if (onTick_) onTick_();
    if (destroyed) return;
    destroyedFlag_ = nullptr;
    if (last && onComplete_) onComplete_();
}

}  // namespace rt

#pragma once

#include <functional>

#include "runtime/anim/Clock.h"

namespace rt {

class Scheduler;

// A repeating or one-shot timer on the scheduler's time. Every tick fires at its own due time,
// so a 3 ms timer ticks several times within one 16 ms frame, in order with other calls.
class Timer {
  public:
    // A timer of delayMs between ticks, ticking repeatCount times (0 = until stopped).
    Timer(Scheduler& scheduler, Millis delayMs, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Called on every tick, and after the last tick of a counted timer.
    void setOnTick(std::function<void()> fn) { onTick_ = std::move(fn); }
    void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
    // Starts (or resumes) ticking; the first tick comes one delay later.
    void start();
    // Stops ticking, keeping the count.
    void stop();
    // Stops and sets the count to 0.
    void reset();
    // True while ticking.
    bool running() const { return running_; }
    // Ticks so far.
    int currentCount() const { return count_; }
    // Time between ticks.
    Millis delay() const { return delay_; }
    void setDelay(Millis ms);
    // Number of ticks (0 = unlimited).
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n; }

  private:
    friend class Scheduler;
    void tick();
    void arm();
    Scheduler& scheduler_;
    Millis delay_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    std::function<void()> onTick_, onComplete_;
    bool* destroyedFlag_ = nullptr;
};

}  // namespace rt

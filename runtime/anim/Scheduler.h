#pragma once

#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "runtime/anim/Animatable.h"
#include "runtime/anim/Clock.h"
#include "runtime/anim/Tween.h"

namespace rt {

class Timer;

// Runs tweens, delayed calls, timers and animatables on the one game thread, and keeps the game's
// time: the milliseconds the frames advanced it by, which input, animation and game all read.
// advance() steps from one due time to the next, so everything fires in due-time order (ties in the
// order it was scheduled). Things added or removed from inside a callback are handled safely: an
// item added during a step first runs at its own due time, a removed one never runs again.
class Scheduler {
  public:
    // Identifies a delayed call.
    using CallId = std::uint64_t;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Adds a tween (started from the current time) and returns it.
    TweenPtr add(TweenPtr tween);
    // Makes, adds and returns a tween of target.
    TweenPtr tween(DisplayObject* target, Millis durationMs, EaseFn ease = Easing::linear);
    // Stops one tween (no completion callback).
    void remove(const TweenPtr& tween);
    // Stops every tween of target. A destroyed target's tweens stop by themselves.
    void removeTweens(const DisplayObject* target);
    // True when a tween of target is running.
    bool containsTweens(const DisplayObject* target) const;

    // Calls fn after ms (0 = at the next advance).
    CallId delayCall(Millis ms, std::function<void()> fn);
    // Calls fn(args...) after ms; the arguments are copied now.
    template <class F, class... Args>
    CallId delayCall(Millis ms, F&& fn, Args&&... args) {
        return delayCall(ms, std::function<void()>(
                                 [f = std::forward<F>(fn),
                                  tup = std::make_tuple(std::forward<Args>(args)...)]() mutable {
                                     std::apply(f, tup);
                                 }));
    }
    // Cancels a pending delayed call; unknown ids are ignored.
    void cancelCall(CallId id);

    // Advances an animatable every step while registered.
    void addAnimatable(Animatable* a);
    void removeAnimatable(Animatable* a);

    // Moves the scheduler's time forward by ms, firing everything due on the way.
    void advance(Millis ms);
    // The scheduler's own time (ms advanced so far).
    Millis now() const { return now_; }
    // Drops every tween, call and timer registration.
    void clear();
    // Number of running tweens and pending calls.
    std::size_t pendingCount() const;

  private:
    friend class Timer;
    struct Call {
        CallId id;
        Millis due;
        std::uint64_t seq;
        Millis createdAt;
        std::function<void()> fn;
        Timer* timer;  // non-null for timer ticks
    };
    CallId schedule(Millis due, std::function<void()> fn, Timer* timer);
    void cancelTimer(Timer* timer);
    // Advances tweens and animatables by ms (to the new now_).
    void stepTweens(Millis ms);
    // The earliest end of a running tween, or target when none ends before it.
    Millis nextTweenEnd(Millis target) const;
    // Index of the call to fire next at or before target, or -1.
    int nextCall(Millis target, std::uint64_t seqAtStart) const;
    void compact();

    Millis now_ = 0;
    std::uint64_t seq_ = 0;
    CallId nextId_ = 1;
    std::vector<Call> calls_;
    std::vector<TweenPtr> tweens_;
    std::vector<Animatable*> animatables_;
    bool advancing_ = false;
};

}  // namespace rt

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/anim/Clock.h"
#include "runtime/anim/Easing.h"
#include "runtime/render/Color.h"

namespace rt {

class DisplayObject;

// Animates numeric properties of a target from their values at the tween's start to given end
// values over a duration. Built fluently, then handed to Scheduler::add (or made by
// Scheduler::tween). Values are read when the tween starts (after its delay).
class Tween {
  public:
    // Reads a property.
    using Getter = std::function<float()>;
    // Writes a property.
    using Setter = std::function<void(float)>;

    // A tween of target over durationMs with ease; target may be null for setter-only tweens.
    Tween(DisplayObject* target, Millis durationMs, EaseFn ease = Easing::linear);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Display-object properties.
    Tween& moveTo(float x, float y);
    Tween& x(float v);
    Tween& y(float v);
    Tween& scaleTo(float s);
    Tween& scaleX(float v);
    Tween& scaleY(float v);
    Tween& rotation(float radians);
    Tween& fadeTo(float alpha);
    Tween& brightness(float v);
    // Any numeric property through a getter and a setter (a digit display's num, a volume...).
    Tween& animate(Getter get, Setter set, float endValue);
    // A colour tint: each channel runs from the colour read at start to endColor.
    Tween& tint(std::function<Color()> get, std::function<void(Color)> set, Color endColor);
    // Tints an Image, MovieClip or Quad target to endRgb (0xRRGGBB).
    Tween& tintTo(std::uint32_t endRgb);
    // Waits this long after being added before starting.
    Tween& delay(Millis ms);
    // Runs count times in all (0 = forever); reverse plays every second run backwards.
    Tween& repeat(int count, bool reverse = false);
    // Rounds values to whole numbers before setting them.
    Tween& roundToInt(bool on = true);
    // Called once when the tween starts, on every update, and when it completes.
    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);

    // The animated object (may be null).
    DisplayObject* target() const { return target_; }
    // True once the target was destroyed: the tween never runs again.
    bool targetGone() const { return targetAlive_ && !*targetAlive_; }
    // Total length of one run.
    Millis duration() const { return duration_; }
    // Milliseconds since the tween was added (delay included).
    Millis elapsed() const { return elapsed_; }
    // True once every run finished.
    bool isComplete() const { return complete_; }
    // Milliseconds from now until the tween completes (negative when forever).
    Millis remaining() const;
    // Advances by ms, applying values and firing callbacks (the scheduler calls this).
    void advance(Millis ms);

  private:
    // One animated value: begin() reads its start, apply() sets it at an eased progress.
    struct Channel {
        std::function<void()> begin;
        std::function<void(float)> apply;
    };
    void start();
    void apply(float progress);

    DisplayObject* target_;
    std::shared_ptr<const bool> targetAlive_;
    Millis duration_;
    EaseFn ease_;
    Millis delay_ = 0;
    Millis elapsed_ = 0;
    int repeatCount_ = 1;
    int runsDone_ = 0;
    bool reverse_ = false;
    bool round_ = false;
    bool started_ = false;
    bool complete_ = false;
    std::vector<Channel> channels_;
    std::function<void()> onStart_, onUpdate_, onComplete_;
};

// Tweens are shared between the scheduler and whoever keeps a handle to stop them.
using TweenPtr = std::shared_ptr<Tween>;

}  // namespace rt

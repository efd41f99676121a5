/*
 * Moves a set of channels from their start values to their end values as the scheduler feeds in
 * elapsed milliseconds. The builder methods only record channels and settings; the first advance
 * that reaches the end of the delay reads the start values, and every later value is computed from
 * those and the eased progress. Time is kept as one running total, from which the current run and
 * the position in it are derived, so long steps lose nothing.
 */
#include "runtime/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"

namespace rt {

Tween::Tween(DisplayObject* target, Millis durationMs, EaseFn ease)
    : target_(target),
      targetAlive_(target ? target->aliveToken() : nullptr),
      duration_(std::max<Millis>(0, durationMs)),
      ease_(ease ? ease : Easing::linear) {}

Tween& Tween::animate(Getter get, Setter set, float endValue) {
    // Shared by both lambdas: begin stores the start value here and apply reads it. The second
    // lambda reads round_ through this on each apply, so roundToInt() also works when called after
    // animate().
    auto start = std::make_shared<float>(0);
    channels_.push_back({[get, start] { *start = get(); },
                         [this, set, start, endValue](float p) {
                             float v = *start + (endValue - *start) * p;
                             set(round_ ? std::round(v) : v);
                         }});
    return *this;
}

Tween& Tween::tint(std::function<Color()> get, std::function<void(Color)> set, Color endColor) {
    auto start = std::make_shared<Color>();
    channels_.push_back({[get, start] { *start = get(); },
                         [set, start, endColor](float p) {
                             auto mix = [p](std::uint8_t a, std::uint8_t b) {
                                 // Easings may overshoot: from 200 to 250 at 1.2 gives 260, which
                                 // the clamp holds at 255 before the narrowing cast. Adding 0.5
                                 // makes the cast round to nearest.
                                 float v = a + (float(b) - a) * p;
                                 return static_cast<std::uint8_t>(
                                     std::clamp(v + 0.5f, 0.0f, 255.0f));
                             };
                             set({mix(start->r, endColor.r), mix(start->g, endColor.g),
                                  mix(start->b, endColor.b), mix(start->a, endColor.a)});
                         }});
    return *this;
}

Tween& Tween::tintTo(std::uint32_t endRgb) {
    Color end = Color::fromRgb(endRgb);
    // A null target or one of another type fails both casts, and the tween gets no channel.
    if (auto* img = dynamic_cast<Image*>(target_))
        return tint([img] { return img->color(); }, [img](Color c) { img->setColor(c); }, end);
    if (auto* quad = dynamic_cast<Quad*>(target_))
        return tint([quad] { return quad->color(); }, [quad](Color c) { quad->setColor(c); }, end);
    return *this;
}

// The lambdas hold a raw pointer; the scheduler checks targetGone() before each advance, so they
// aren't run for a target already destroyed.
#define RT_TWEEN_PROPERTY(method, getter, setter)                                       \
    Tween& Tween::method(float v) {                                                     \
        DisplayObject* t = target_;                                                     \
        if (!t) return *this;                                                           \
        return animate([t] { return t->getter(); }, [t](float x) { t->setter(x); }, v); \
    }
RT_TWEEN_PROPERTY(x, x, setX)
RT_TWEEN_PROPERTY(y, y, setY)
RT_TWEEN_PROPERTY(scaleX, scaleX, setScaleX)
RT_TWEEN_PROPERTY(scaleY, scaleY, setScaleY)
RT_TWEEN_PROPERTY(rotation, rotation, setRotation)
RT_TWEEN_PROPERTY(fadeTo, alpha, setAlpha)
RT_TWEEN_PROPERTY(brightness, brightness, setBrightness)
#undef RT_TWEEN_PROPERTY

Tween& Tween::moveTo(float px, float py) {
    return x(px).y(py);
}

Tween& Tween::scaleTo(float s) {
    return scaleX(s).scaleY(s);
}

Tween& Tween::delay(Millis ms) {
    delay_ = std::max<Millis>(0, ms);
    return *this;
}

Tween& Tween::repeat(int count, bool reverse) {
    repeatCount_ = std::max(0, count);
    reverse_ = reverse;
    return *this;
}

Tween& Tween::roundToInt(bool on) {
    round_ = on;
    return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Millis Tween::remaining() const {
    if (complete_) return 0;
    // Negative for an endless tween, which the scheduler's search for the next end ignores.
    // Otherwise, a delay of 100, 3 runs of 200 and 250 elapsed leave 450.
    if (repeatCount_ == 0) return -1;
    return std::max<Millis>(0, delay_ + duration_ * repeatCount_ - elapsed_);
}

void Tween::start() {
    started_ = true;
    // Start values are read before onStart_, so changes that callback makes to the properties
    // don't move the starting point.
    for (Channel& c : channels_) c.begin();
    if (onStart_) onStart_();
}

void Tween::apply(float progress) {
    // Odd runs feed the easing mirrored progress: a quarter into the second run evaluates it at
    // 0.75, retracing the first run.
    bool backwards = reverse_ && runsDone_ % 2 == 1;
    float eased = ease_(backwards ? 1 - progress : progress);
    for (Channel& c : channels_) c.apply(eased);
}

void Tween::advance(Millis ms) {
    if (complete_) return;
    elapsed_ += std::max<Millis>(0, ms);
    if (elapsed_ < delay_) return;
    if (!started_) start();
    // Time beyond the delay counts towards the first run: a delay of 50 and a step of 80 start it
    // 30 ms in.
    Millis intoRuns = elapsed_ - delay_;
    if (duration_ > 0) {
        // Finish every run that ended within this step.
        while ((repeatCount_ == 0 || runsDone_ < repeatCount_) &&
               intoRuns >= duration_ * (runsDone_ + 1)) {
            // The final run is left to the completion code below. With 3 runs of 100 and a step of
            // 250, the loop finishes two runs, then the third is applied at 0.5 with a single
            // onUpdate_.
            if (repeatCount_ != 0 && runsDone_ + 1 == repeatCount_) break;
            apply(1);
            ++runsDone_;
        }
        Millis inRun = intoRuns - duration_ * runsDone_;
        bool last = repeatCount_ != 0 && runsDone_ + 1 >= repeatCount_;
        if (!(last && inRun >= duration_)) {
            apply(static_cast<float>(inRun) / static_cast<float>(duration_));
            if (onUpdate_) onUpdate_();
            return;
        }
    }
    // Applied before runsDone_ changes, because the direction depends on it: two runs with reverse
    // must end back at the start value.
    apply(1);
    runsDone_ = repeatCount_;
    // Set before the callbacks, so they see the tween as complete and a nested advance() returns
    // at once.
    complete_ = true;
    if (onUpdate_) onUpdate_();
    if (onComplete_) onComplete_();
}

}  // namespace rt

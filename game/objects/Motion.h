#pragma once

#include <array>
#include <functional>

#include "runtime/anim/Animatable.h"
#include "runtime/anim/Clock.h"
#include "runtime/anim/Easing.h"

namespace rt {
class DisplayObject;
class Scheduler;
}  // namespace rt

namespace tolka {

// A tween of a few properties of one display object that never touches the heap once made, for
// the pieces that move on every swipe (blocks, popups, the score). It advances with the runtime's
// scheduler while it runs; a motion without channels is a plain delay.
class Motion : public rt::Animatable {
  public:
    enum class Prop { X, Y, SCALE, SCALE_X, SCALE_Y, ALPHA, ROTATION, VALUE };

    Motion();
    ~Motion() override;
    Motion(const Motion&) = delete;
    Motion& operator=(const Motion&) = delete;

    // Set once: what runs when a motion completes, and where VALUE channels write.
    void setOnComplete(std::function<void()> fn) { _onComplete = std::move(fn); }
    void setValueSetter(std::function<void(float)> fn) { _setValue = std::move(fn); }

    // Starts anew (dropping a running motion without completing it): after `delay` ms the
    // channels run over `duration` ms.
    Motion& start(rt::DisplayObject* target, rt::Millis duration,
                  rt::EaseFn ease = rt::Easing::linear, rt::Millis delay = 0);
    // A channel from the property's present value (VALUE starts at 0 unless given by fromTo).
    Motion& to(Prop prop, float end);
    // A channel from a start value, applied at once.
    Motion& fromTo(Prop prop, float from, float end);
    // Stops without completing.
    void stop();
    bool running() const { return _running; }

    void advanceTime(std::int64_t ms) override;

  private:
    struct Channel {
        Prop prop = Prop::X;
        float from = 0;
        float end = 0;
    };
    static constexpr int MAX_CHANNELS = 4;

    float read(Prop prop) const;
    void write(Prop prop, float value);
    void setRunning(bool on);

    rt::DisplayObject* _target = nullptr;
    rt::EaseFn _ease = rt::Easing::linear;
    rt::Millis _duration = 0;
    rt::Millis _delay = 0;
    rt::Millis _elapsed = 0;
    int _count = 0;
    std::array<Channel, MAX_CHANNELS> _channels{};
    bool _running = false;
    rt::Scheduler& _scheduler;  // the one it registered with, kept for its own destruction
    bool _registered = false;
    float _value = 0;
    std::function<void()> _onComplete;
    std::function<void(float)> _setValue;
};

}  // namespace tolka

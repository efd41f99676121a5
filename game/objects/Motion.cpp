/*
 * Runs tweens on the scheduler's clock: start sets the target and timing, to and fromTo add
 * channels, and advanceTime writes the eased values until the time is up. Channels must follow
 * start, which empties the list. All property access goes through read and write, where VALUE
 * stands for a number of the motion's own instead of a property of the target. The object is
 * registered with the scheduler just while it runs, and its destructor takes it out.
 */
#include "game/objects/Motion.h"

#include <algorithm>

#include "game/Main.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/DisplayObject.h"

namespace tolka {

Motion::Motion() : _scheduler(Main::runtime().scheduler()) {}

Motion::~Motion() {
    if (_registered) _scheduler.removeAnimatable(this);
}

Motion& Motion::start(rt::DisplayObject* target, rt::Millis duration, rt::EaseFn ease,
                      rt::Millis delay) {
    _target = target;
    _duration = duration;
    _ease = ease;
    _delay = delay;
    _elapsed = 0;
    _count = 0;
    setRunning(true);
    return *this;
}

Motion& Motion::to(Prop prop, float end) {
    return fromTo(prop, read(prop), end);
}

Motion& Motion::fromTo(Prop prop, float from, float end) {
    // Four channels fit; a further one is not kept, though its start value is still written below.
    if (_count < MAX_CHANNELS) _channels[_count++] = {prop, from, end};
    write(prop, from);
    return *this;
}

void Motion::stop() {
    setRunning(false);
}

void Motion::setRunning(bool on) {
    _running = on;
    // Starting a running motion again must not register it twice, so the scheduler is called on a
    // change alone.
    if (on == _registered) return;
    if (on) {
        _scheduler.addAnimatable(this);
    } else {
        _scheduler.removeAnimatable(this);
    }
    _registered = on;
}

void Motion::advanceTime(std::int64_t ms) {
    if (!_running) return;
    _elapsed += ms;
    if (_elapsed < _delay) return;
    const rt::Millis into = _elapsed - _delay;
    // With a delay of 100 and a duration of 200, 150 ms elapsed gives 50 / 200 = 0.25. A duration
    // of 0 or less ends on the first advance past the delay.
    const float t = _duration <= 0 ? 1.0f : std::min(1.0f, static_cast<float>(into) / _duration);
    // The last step skips the ease, so each channel lands exactly on its end value.
    const float eased = t >= 1.0f ? 1.0f : _ease(t);
    for (int i = 0; i < _count; ++i) {
        const Channel& c = _channels[i];
        write(c.prop, c.from + (c.end - c.from) * eased);
    }
    if (t >= 1.0f) {
        // Stopped before the callback runs, so that the callback may start this same motion again.
        setRunning(false);
        if (_onComplete) _onComplete();
    }
}

float Motion::read(Prop prop) const {
    if (prop == Prop::VALUE || !_target) return _value;
    switch (prop) {
        case Prop::X:
            return _target->x();
        case Prop::Y:
            return _target->y();
        case Prop::SCALE:
        case Prop::SCALE_X:
            return _target->scaleX();
        case Prop::SCALE_Y:
            return _target->scaleY();
        case Prop::ALPHA:
            return _target->alpha();
        case Prop::ROTATION:
            return _target->rotation();
        case Prop::VALUE:
            break;
    }
    return _value;
}

void Motion::write(Prop prop, float value) {
    if (prop == Prop::VALUE) {
        _value = value;
        if (_setValue) _setValue(value);
        return;
    }
    if (!_target) return;
    switch (prop) {
        case Prop::X:
            _target->setX(value);
            break;
        case Prop::Y:
            _target->setY(value);
            break;
        case Prop::SCALE:
            _target->setScale(value);
            break;
        case Prop::SCALE_X:
            _target->setScaleX(value);
            break;
        case Prop::SCALE_Y:
            _target->setScaleY(value);
            break;
        case Prop::ALPHA:
            _target->setAlpha(value);
            break;
        case Prop::ROTATION:
            _target->setRotation(value);
            break;
        case Prop::VALUE:
            break;
    }
}

}  // namespace tolka

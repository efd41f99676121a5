#pragma once

#include <vector>

#include "runtime/events/Event.h"
#include "runtime/input/Touch.h"
#include "runtime/render/Rect.h"

namespace rt {

// Touches that changed, dispatched (bubbling) on the object each touch began on.
class TouchEvent : public Event {
  public:
    // Began, moved and ended touches.
    static constexpr const char* TOUCH = "touch";
    // A touch that ended on the object it began on (bubbles).
    static constexpr const char* TAP = "tap";

    // An event of type carrying touches.
    TouchEvent(const char* type, std::vector<Touch> touches)
        : Event(type, true), touches_(std::move(touches)) {}

    // Every touch of the event.
    const std::vector<Touch>& touches() const { return touches_; }
    // The first touch in phase whose target is target or inside it; null if none.
    const Touch* getTouch(const DisplayObject* target, TouchPhase phase) const;
    // The first touch whose target is target or inside it, in any phase; null if none.
    const Touch* getTouch(const DisplayObject* target) const;
    // The touch position in target's local coordinates.
    static Point location(const Touch& touch, const DisplayObject& target);

  private:
    std::vector<Touch> touches_;
};

}  // namespace rt

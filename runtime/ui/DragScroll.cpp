/*
 * Keeps a bounded scroll position: drag() moves it at once and adds up the frame's movement, which
 * step(), called once a frame, turns into the glide's speed.
 */
#include "runtime/ui/DragScroll.h"

#include <algorithm>
#include <cmath>

namespace rt {

float DragScroll::clamp(float position) const {
    return std::clamp(position, lowest_, 0.0f);
}

void DragScroll::setExtent(float content, float view) {
    // Content 1000 in a view of 400 gives -600; content that fits gives 0, so nothing scrolls.
    lowest_ = std::min(0.0f, view - content);
    position_ = clamp(position_);
}

void DragScroll::scrollTo(float position) {
    position_ = clamp(position);
    speed_ = 0;
}

void DragScroll::press() {
    held_ = true;
    speed_ = 0;
    movedThisFrame_ = 0;
}

void DragScroll::drag(float dy) {
    if (!held_) return;
    const float before = position_;
    position_ = clamp(position_ + dy);
    // Counts the clamped move, so pushing against a bound builds up no speed.
    movedThisFrame_ += position_ - before;
}

void DragScroll::release() {
    if (!held_) return;
    held_ = false;
    // A finger lifted in the middle of a frame's move throws with that move.
    if (movedThisFrame_ != 0) speed_ = movedThisFrame_;
    movedThisFrame_ = 0;
}

bool DragScroll::step() {
    if (held_) {
        // A finger resting for a whole frame brings the speed to 0, so lifting it then throws
        // nothing.
        speed_ = movedThisFrame_;
        movedThisFrame_ = 0;
        return false;
    }
    if (speed_ == 0) return false;
    const float before = position_;
    position_ = clamp(position_ + speed_);
    speed_ *= FRICTION;
    if (position_ == lowest_ || position_ == 0 || std::fabs(speed_) < STOP_SPEED) speed_ = 0;
    return position_ != before;
}

}  // namespace rt

#pragma once

namespace rt {

// A vertical scroll position moved by a finger. It stays between its bounds: 0 (the top of the
// content at the top of the view) and the lowest position, where the content's end meets the
// view's. Let go, it glides on at the speed of the last frame's moves, slowing every frame,
// until it stops or meets a bound.
class DragScroll {
  public:
    // What slows a glide each frame, and the speed (points a frame) below which it stops.
    static constexpr float FRICTION = 0.92f;
    static constexpr float STOP_SPEED = 0.5f;

    // The content's and the view's heights; the position is kept within the new bounds.
    void setExtent(float content, float view);
    // Points the content is moved up by, as a negative number (0 at the top).
    float position() const { return position_; }
    float lowest() const { return lowest_; }
    float speed() const { return speed_; }
    bool held() const { return held_; }
    // Moves to a position within the bounds, ending a glide.
    void scrollTo(float position);

    // A finger went down: a glide stops where it is.
    void press();
    // The finger moved by dy points.
    void drag(float dy);
    // The finger went up.
    void release();
    // One frame; true when the position changed.
    bool step();

  private:
    float clamp(float position) const;

    float position_ = 0;
    float lowest_ = 0;
    float speed_ = 0;
    float movedThisFrame_ = 0;
    bool held_ = false;
};

}  // namespace rt

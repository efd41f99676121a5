#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/render/Rect.h"

namespace rt {
class TouchEvent;
}

namespace tolka {

// A list dragged along one axis and clipped to a viewport; let go, it glides on with friction,
// springs back when pulled past an end and, for rows, bounces off the ends at half speed.
class ScrollSprite : public rt::Sprite {
  public:
    static constexpr int ROW = 0;  // horizontal
    static constexpr int COL = 1;  // vertical

    ScrollSprite();

    // Replaces the items (laid out one after another along the axis, spaced by their size when
    // spacing is -1) and hands the previous ones back to the caller for reuse.
    std::vector<std::unique_ptr<rt::DisplayObject>> initData(
        std::vector<std::unique_ptr<rt::DisplayObject>> items, rt::Rect viewport,
        int direction = ROW, float spacing = -1);
    // Starts listening to touches and frames; speed 0, last position 0.
    void init();
    // Stops listening; the position stays.
    void destroy();
    // Recomputes the bounds (after items change size).
    void update();
    // One frame of motion.
    void step();

    bool drag() const { return _dragging; }
    float position() const;
    void setPosition(float position);
    float speed() const { return _speed; }
    float lowerBound() const { return _lower; }
    const std::vector<rt::DisplayObject*>& items() const { return _items; }
    rt::Sprite* content() const { return _content; }

  private:
    void onTouch(rt::TouchEvent& event);

    rt::Sprite* _content = nullptr;
    std::vector<rt::DisplayObject*> _items;
    rt::Rect _viewport{0, 0, 0, 0};
    int _direction = ROW;
    bool _dragging = false;
    bool _listening = false;
    float _speed = 0;
    float _lastPosition = 0;
    float _lower = 0;
    ListenerId _touchListener = 0;
    ListenerId _frameListener = 0;
};

}  // namespace tolka

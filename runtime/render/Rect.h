#pragma once

#include <algorithm>

namespace rt {

// A 2D point in points.
struct Point {
    float x = 0;
    float y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

// An axis-aligned rectangle in points.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Right edge.
    constexpr float right() const { return x + width; }
    // Bottom edge.
    constexpr float bottom() const { return y + height; }
    // True when the point lies inside (left/top edges inclusive, right/bottom exclusive).
    constexpr bool contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    // True when the rectangle covers no area.
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    // The overlap of two rectangles (empty when they do not meet).
    Rect intersection(const Rect& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{l, t, 0, 0};
    }
    // The smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        float l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace rt

#pragma once

#include <array>

#include "runtime/render/Rect.h"

namespace rt {

// A corner of a textured polygon: position and texture coordinate.
struct TexturedPoint {
    float x = 0, y = 0, u = 0, v = 0;
};

// A convex polygon of up to eight corners: a quad cut by the four sides of a rectangle.
struct ClippedPolygon {
    std::array<TexturedPoint, 8> points;
    int count = 0;
};

// The part of the convex quad (corners in order) inside bounds, texture coordinates
// interpolated along the cut edges. Empty (count 0) when nothing of it lies inside.
ClippedPolygon clipQuad(const std::array<TexturedPoint, 4>& quad, const Rect& bounds);

}  // namespace rt

#pragma once

#include "runtime/render/Rect.h"

namespace rt {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend constexpr bool operator==(const Matrix&, const Matrix&) = default;

    // The transform of pivot, scale, rotation (radians) and position, applied in that order.
    static Matrix compose(float x, float y, float pivotX, float pivotY, float scaleX, float scaleY,
                          float rotation);
    // this followed by next (next * this).
    Matrix then(const Matrix& next) const;
    // The inverse; identity when the matrix is singular.
    Matrix inverted() const;
    // Transforms a point.
    Point apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    // The bounds of a transformed rectangle.
    Rect applyBounds(const Rect& r) const;
    // True when there is no rotation or skew.
    bool axisAligned() const { return b == 0 && c == 0; }
};

}  // namespace rt

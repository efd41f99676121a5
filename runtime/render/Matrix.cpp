/*
 * Builds, chains and inverts 2D affine transforms and maps rectangles through them.
 */
#include "runtime/render/Matrix.h"

#include <algorithm>
#include <cmath>

namespace rt {

Matrix Matrix::compose(float x, float y, float pivotX, float pivotY, float scaleX, float scaleY,
                       float rotation) {
    Matrix m;
    // Leaves b and c at exactly 0, which axisAligned() tests for, and saves the trigonometry.
    if (rotation == 0) {
        m.a = scaleX;
        m.d = scaleY;
    } else {
        float cs = std::cos(rotation), sn = std::sin(rotation);
        m.a = scaleX * cs;
        m.b = scaleX * sn;
        m.c = -scaleY * sn;
        m.d = scaleY * cs;
    }
    // Chosen so that the pivot lands on (x, y): pivot 16, scale 2 and x = 100 without rotation
    // give tx = 100 - 32 = 68.
    m.tx = x - (pivotX * m.a + pivotY * m.c);
    m.ty = y - (pivotX * m.b + pivotY * m.d);
    return m;
}

Matrix Matrix::then(const Matrix& n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b,          n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

Matrix Matrix::inverted() const {
    float det = a * d - b * c;
    // A matrix that flattens the plane has no inverse, and dividing by 0 would spread infinities.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Matrix::applyBounds(const Rect& r) const {
    // Rotation or a negative scale can make any corner the outermost, so all four are compared.
    Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()),
                  apply(r.right(), r.bottom())};
    float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace rt

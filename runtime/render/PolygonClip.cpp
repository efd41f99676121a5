/*
 * Cuts a textured quad to a rectangle by clipping it against the left, right, top and bottom lines
 * in turn, each pass working on the result of the one before.
 */
#include "runtime/render/PolygonClip.h"

namespace rt {

namespace {
// Keeps the side of one boundary line where inside(p) holds (Sutherland-Hodgman).
template <class Inside, class Cross>
void clipEdge(ClippedPolygon& poly, Inside inside, Cross cross) {
    // Each edge from a to b adds a if it is inside, then the crossing if the edge changes sides. A
    // line adds at most one corner to a convex polygon, so four passes turn 4 corners into at most
    // 8, the size of the array. This is why the quad must be convex.
    ClippedPolygon out;
    for (int i = 0; i < poly.count; ++i) {
        const TexturedPoint& a = poly.points[i];
        const TexturedPoint& b = poly.points[(i + 1) % poly.count];
        bool ina = inside(a), inb = inside(b);
        if (ina) out.points[out.count++] = a;
        if (ina != inb) out.points[out.count++] = cross(a, b);
    }
    poly = out;
}

TexturedPoint lerp(const TexturedPoint& a, const TexturedPoint& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t};
}
}  // namespace

ClippedPolygon clipQuad(const std::array<TexturedPoint, 4>& quad, const Rect& bounds) {
    ClippedPolygon poly;
    for (const TexturedPoint& p : quad) poly.points[poly.count++] = p;
    const float l = bounds.x, t = bounds.y, r = bounds.right(), b = bounds.bottom();
    auto atX = [](float x) {
        return [x](const TexturedPoint& p, const TexturedPoint& q) {
            // Called only when p and q lie on different sides, so the divisor is not 0. From x =
            // -10 to 30 with the line at 0, t is 10 / 40 = 0.25.
            TexturedPoint c = lerp(p, q, (x - p.x) / (q.x - p.x));
            c.x = x;  // exact on the boundary despite rounding
            return c;
        };
    };
    auto atY = [](float y) {
        return [y](const TexturedPoint& p, const TexturedPoint& q) {
            TexturedPoint c = lerp(p, q, (y - p.y) / (q.y - p.y));
            c.y = y;
            return c;
        };
    };
    clipEdge(
        poly, [l](const TexturedPoint& p) { return p.x >= l; }, atX(l));
    clipEdge(
        poly, [r](const TexturedPoint& p) { return p.x <= r; }, atX(r));
    clipEdge(
        poly, [t](const TexturedPoint& p) { return p.y >= t; }, atY(t));
    clipEdge(
        poly, [b](const TexturedPoint& p) { return p.y <= b; }, atY(b));
    // One or two corners left over cover no area and count as empty.
    if (poly.count < 3) poly.count = 0;
    return poly;
}

}  // namespace rt

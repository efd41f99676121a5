#include "runtime/render/PolygonClip.h"

#include <gtest/gtest.h>

namespace {

using namespace rt;

std::array<TexturedPoint, 4> square(float x, float y, float size) {
    return {TexturedPoint{x, y, 0, 0},
            {x + size, y, 1, 0},
            {x + size, y + size, 1, 1},
            {x, y + size, 0, 1}};
}

TEST(PolygonClip, KeepsThePartInsideWithItsTextureCoordinates) {
    const Rect bounds{0, 0, 100, 100};
    EXPECT_EQ(clipQuad(square(10, 10, 50), bounds).count, 4);   // wholly inside: unchanged
    EXPECT_EQ(clipQuad(square(200, 10, 50), bounds).count, 0);  // wholly outside
    // Far larger than the bounds: the bounds' corners, at the matching texture coordinates.
    ClippedPolygon big = clipQuad(square(-1e6f, -1e6f, 2e6f), bounds);
    ASSERT_EQ(big.count, 4);
    for (int i = 0; i < 4; ++i) {
        const TexturedPoint& p = big.points[i];
        EXPECT_TRUE((p.x == 0 || p.x == 100) && (p.y == 0 || p.y == 100));
        EXPECT_NEAR(p.u, 0.5f + p.x / 2e6f, 1e-6f);
        EXPECT_NEAR(p.v, 0.5f + p.y / 2e6f, 1e-6f);
    }
    // A diamond poking out of one side loses its tip: five corners remain.
    std::array<TexturedPoint, 4> diamond{
        TexturedPoint{50, 60, 0, 0}, {110, 80, 1, 0}, {50, 99, 1, 1}, {40, 80, 0, 1}};
    ClippedPolygon cut = clipQuad(diamond, bounds);
    ASSERT_EQ(cut.count, 5);
    for (int i = 0; i < cut.count; ++i) EXPECT_LE(cut.points[i].x, 100);
}

}  // namespace

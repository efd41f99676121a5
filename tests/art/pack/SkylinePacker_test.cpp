/*
 * Tests the packer that is given only a width. The sheet grows downwards as needed, and usedHeight
 * tells how far.
 */
#include "art/pack/SkylinePacker.h"

#include <gtest/gtest.h>

#include <random>

namespace art {
namespace {

// The strict comparisons let neighbours share an edge without counting as overlapping.
bool overlap(const PackRect& a, const PackRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(SkylinePacker, PlacesMixedSizesWithoutOverlapInsideTheWidth) {
    std::mt19937 rng(7);
    std::vector<PackRect> rects;
    for (int i = 0; i < 300; ++i) rects.push_back({int(rng() % 200) + 1, int(rng() % 150) + 1});
    // At 512 of 512 it can lie only at x 0, with no other rect beside it.
    rects.push_back({512, 3});  // a full-width strip
    SkylinePacker packer(512);
    ASSERT_TRUE(packer.pack(rects));
    long area = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        area += long(rects[i].w) * rects[i].h;
        EXPECT_GE(rects[i].x, 0);
        EXPECT_LE(rects[i].x + rects[i].w, 512);
        EXPECT_LE(rects[i].y + rects[i].h, packer.usedHeight());
        for (size_t j = i + 1; j < rects.size(); ++j)
            ASSERT_FALSE(overlap(rects[i], rects[j])) << i << " " << j;
    }
    // Unsorted input still packs reasonably densely.
    EXPECT_GT(double(area) / (512.0 * packer.usedHeight()), 0.6);
}

// One rect that is too wide fails the whole call, even though the 10 by 10 one would fit.
TEST(SkylinePacker, RefusesARectWiderThanTheSheet) {
    std::vector<PackRect> rects = {{10, 10}, {300, 10}};
    EXPECT_FALSE(SkylinePacker(256).pack(rects));
}

}  // namespace
}  // namespace art

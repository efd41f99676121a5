/*
 * Tests the packer for a sheet of fixed width and height. It writes the positions into the rects
 * it is given and returns false if they do not all fit.
 */
#include "art/pack/MaxRectsPacker.h"

#include <gtest/gtest.h>

#include <random>

namespace art {
namespace {

// Touching edges do not count: 128-wide rects at x 0 and x 128 are apart.
bool overlap(const PackRect& a, const PackRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(MaxRectsPacker, PlacesMixedSizesWithoutOverlapInsideTheSheet) {
    // A fixed seed and plain remainders give the same sizes with every standard library, which a
    // distribution would not.
    std::mt19937 rng(7);
    std::vector<PackRect> rects;
    for (int i = 0; i < 300; ++i) rects.push_back({int(rng() % 200) + 1, int(rng() % 150) + 1});
    rects.push_back({512, 3});  // a full-width strip
    MaxRectsPacker packer(512, 8192);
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
    // Unsorted input still packs densely.
    EXPECT_GT(double(area) / (512.0 * packer.usedHeight()), 0.75);
}

TEST(MaxRectsPacker, RefusesWhatDoesNotFit) {
    std::vector<PackRect> wide = {{10, 10}, {300, 10}};
    EXPECT_FALSE(MaxRectsPacker(256, 256).pack(wide));
    std::vector<PackRect> many(5, PackRect{128, 128});  // four fill the sheet exactly
    EXPECT_FALSE(MaxRectsPacker(256, 256).pack(many));
    // The same rects go in again, so positions left by the refused call must not matter.
    many.pop_back();
    EXPECT_TRUE(MaxRectsPacker(256, 256).pack(many));
}

}  // namespace
}  // namespace art

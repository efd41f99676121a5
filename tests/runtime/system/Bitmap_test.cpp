/*
 * Checks scaling, cropping and flattening on small bitmaps whose results can be worked out by
 * hand. Colours passed to filled are written 0xRRGGBBAA, while at(x, y) points to the four bytes
 * of one pixel in the order red, green, blue, alpha.
 */
#include "runtime/system/Bitmap.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(BitmapTest, ScaleAndCropFollowTheProfilePictureRule) {
    // Shrink so the short side is 60, then cut the centred 60 x 60 square.
    const struct {
        // For 120 x 90 the factor is 60 / 90, giving 80 x 60, and the crop starts at (80 - 60) / 2
        // = 10.
        int width, height, scaledWidth, scaledHeight, cropX, cropY;
    } cases[] = {{120, 90, 80, 60, 10, 0}, {90, 120, 60, 80, 0, 10}, {200, 200, 60, 60, 0, 0}};
    for (const auto& c : cases) {
        Bitmap source = Bitmap::filled(c.width, c.height, 0x000000FF);
        // A white marker column at the horizontal and vertical centre.
        for (int y = 0; y < c.height; ++y) std::fill_n(source.at(c.width / 2, y), 3, 255);
        const Bitmap scaled = source.scaled(c.scaledWidth, c.scaledHeight);
        ASSERT_EQ(scaled.width, c.scaledWidth);
        ASSERT_EQ(scaled.height, c.scaledHeight);
        const Bitmap square = scaled.cropped(c.cropX, c.cropY, 60, 60);
        ASSERT_EQ(square.width, 60);
        ASSERT_EQ(square.height, 60);
        // The marker stays in the middle: column 60 of 120 scales to 40, and less the crop of 10
        // that is 30. Shrinking dims it, so the sum over two columns is compared with a low
        // threshold.
        EXPECT_GT(square.at(30, 30)[0] + square.at(29, 30)[0], 60) << c.width << "x" << c.height;
        EXPECT_EQ(square.at(5, 5)[0], 0);
        EXPECT_EQ(square.at(5, 5)[3], 255);
    }
}

TEST(BitmapTest, ShrinkingAveragesAndGrowingBlends) {
    Bitmap stripes = Bitmap::filled(4, 1, 0x000000FF);
    std::fill_n(stripes.at(0, 0), 3, 255);
    std::fill_n(stripes.at(2, 0), 3, 255);
    const Bitmap half = stripes.scaled(2, 1);
    // Each result pixel covers one white and one black column: (255 + 0) / 2 = 127.5, hence the
    // tolerance of 1.
    EXPECT_NEAR(half.at(0, 0)[0], 128, 1);
    EXPECT_NEAR(half.at(1, 0)[0], 128, 1);

    Bitmap pair = Bitmap::filled(2, 1, 0x000000FF);
    std::fill_n(pair.at(1, 0), 3, 200);
    const Bitmap wide = pair.scaled(4, 1);
    EXPECT_EQ(wide.at(0, 0)[0], 0);
    EXPECT_EQ(wide.at(3, 0)[0], 200);
    EXPECT_GT(wide.at(1, 0)[0], 0);
    EXPECT_LT(wide.at(2, 0)[0], 200);
}

TEST(BitmapTest, TransparentPixelsLendNoColourWhenScaled) {
    Bitmap bitmap = Bitmap::filled(2, 1, 0xFF000000);  // red, fully transparent
    const std::uint8_t green[4] = {0, 255, 0, 255};
    std::copy_n(green, 4, bitmap.at(1, 0));
    // Colour is weighted by alpha, so the invisible red counts for nothing and green stays 255.
    // Alpha itself is a plain average, (0 + 255) / 2. Unweighted averaging would leave a red
    // fringe at transparent edges.
    const Bitmap one = bitmap.scaled(1, 1);
    EXPECT_EQ(one.at(0, 0)[0], 0);
    EXPECT_EQ(one.at(0, 0)[1], 255);
    EXPECT_NEAR(one.at(0, 0)[3], 128, 1);
}

TEST(BitmapTest, CropOutsideIsTransparentAndOpaqueFlattens) {
    const Bitmap red = Bitmap::filled(4, 4, 0xFF0000FF);
    // Result pixel (x, y) is source pixel (x + 2, y - 1): (0, 1) comes from (2, 0), while (0, 0)
    // and (3, 1) fall outside the 4 x 4 source.
    const Bitmap part = red.cropped(2, -1, 4, 4);
    EXPECT_EQ(part.at(0, 1)[0], 255);
    EXPECT_EQ(part.at(0, 0)[3], 0);
    EXPECT_EQ(part.at(3, 1)[3], 0);

    // Black at alpha 128 over white leaves 255 - 128 = 127.
    const Bitmap flat = Bitmap::filled(1, 1, 0x00000080).opaque(0xFFFFFF);
    EXPECT_NEAR(flat.at(0, 0)[0], 127, 1);
    EXPECT_EQ(flat.at(0, 0)[3], 255);
    EXPECT_FALSE(red.scaled(0, 5).valid());
}

}  // namespace
}  // namespace rt

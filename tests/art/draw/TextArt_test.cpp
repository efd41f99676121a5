#include "art/draw/TextArt.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace art {
namespace {

// Bounds of the pixels that are not fully transparent.
Box inkBounds(const Canvas& c) {
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    int stride = cairo_image_surface_get_stride(c.surface());
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

TEST(TextArt, TheRoundedHangulFaceIsInstalled) {
    EXPECT_NO_THROW(TextArt::requireFont());
}

// Labels are shrunk until they fit their box, outline and shadow included, in both scripts.
TEST(TextArt, LongLabelsShrinkIntoTheirBox) {
    const char* labels[] = {"고정할 과일이 있는 칸을 터치하세요!",
                            "Touch the centre of the area to clear!", "OK"};
    for (const char* text : labels) {
        Canvas c(240, 60);
        Box box{20, 10, 200, 40};
        TextStyle style;
        style.size = 40;
        style.outlineWidth = 3;
        TextArt::draw(c.cr(), text, box, style);
        Box ink = inkBounds(c);
        ASSERT_GT(ink.w, 0) << text;
        EXPECT_GE(ink.x, box.x - 3) << text;
        EXPECT_LE(ink.x + ink.w, box.x + box.w + 3) << text;
        EXPECT_GE(ink.y, box.y - 4) << text;
        EXPECT_LE(ink.y + ink.h, box.y + box.h + 4) << text;
        // Centred: the margins left and right differ by little.
        EXPECT_NEAR(ink.x - box.x, box.x + box.w - ink.x - ink.w, 8) << text;
    }
}

}  // namespace
}  // namespace art

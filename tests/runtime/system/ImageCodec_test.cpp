/*
 * Checks encoding and decoding of JPEG and PNG, both by round trips and on PNG files built
 * directly with libpng. The round trips start from a bitmap of four coloured quadrants; JPEG
 * results are compared within a tolerance, PNG results byte for byte. The hand-built files cover
 * colour types beyond the encoder's round trip and must decode to the same RGBA layout. Damaged or
 * invalid input has to give an empty optional.
 */
#include "runtime/system/ImageCodec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace rt {
namespace {

// Four colour quadrants, so that a flipped, shifted or channel-swapped decode shows.
Bitmap quadrants(int width, int height) {
    Bitmap bitmap = Bitmap::filled(width, height, 0);
    const std::uint32_t colours[4] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF0080};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Picks the colour by quadrant: the lower half adds 2 and the right half adds 1, so
            // the bottom right gets entry 3, the half-transparent yellow.
            const std::uint32_t c = colours[(y >= height / 2) * 2 + (x >= width / 2)];
            std::uint8_t* p = bitmap.at(x, y);
            // Storing into a byte keeps only the low 8 bits, so the shifts need no masks.
            p[0] = c >> 24, p[1] = c >> 16, p[2] = c >> 8, p[3] = c;
        }
    }
    return bitmap;
}

// A 2 x 1 PNG of the given colour type and depth from raw rows, with an optional palette and
// transparency chunk: the kinds of file other tools write, which decode to RGBA.
std::string pngOf(int colourType, int depth, const std::vector<std::uint8_t>& row,
                  const std::vector<png_color>& palette = {},
                  const std::vector<png_byte>& transparent = {}) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Sends libpng's output to the string instead of a file; the pointer to it comes back through
    // png_get_io_ptr.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, 2, 1, depth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency have to be set before png_write_info, which writes these chunks
    // ahead of the pixels.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!transparent.empty())
        png_set_tRNS(png, info, transparent.data(), int(transparent.size()), nullptr);
    png_write_info(png, info);
    // The row is handed over as it is, so the caller must supply exactly the bytes the type and
    // depth call for: two 16-bit RGB pixels take 2 * 3 * 2 = 12.
    png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void expectNear(const Bitmap& bitmap, int x, int y, std::uint32_t rgb, int tolerance) {
    const std::uint8_t* p = bitmap.at(x, y);
    EXPECT_NEAR(p[0], int(rgb >> 16 & 0xFF), tolerance) << x << "," << y;
    EXPECT_NEAR(p[1], int(rgb >> 8 & 0xFF), tolerance) << x << "," << y;
    EXPECT_NEAR(p[2], int(rgb & 0xFF), tolerance) << x << "," << y;
}

TEST(ImageCodecTest, JpegRoundTripKeepsSizeAndColours) {
    // JPEG has no alpha, so the source is flattened first to know which colours to expect.
    const Bitmap source = quadrants(60, 60).opaque();
    const auto jpeg = ImageCodec::encodeJpeg(source, 90);
    ASSERT_TRUE(jpeg);
    ASSERT_GT(jpeg->size(), 4u);
    EXPECT_EQ(jpeg->substr(0, 3), "\xFF\xD8\xFF");
    // Baseline: a SOF0 frame marker, no progressive SOF2.
    EXPECT_NE(jpeg->find("\xFF\xC0"), std::string::npos);
    // Searching the whole file works because compressed scan data never has 0xFF followed by 0xC2:
    // a 0xFF there is followed by a stuffed zero or a restart marker.
    EXPECT_EQ(jpeg->find("\xFF\xC2"), std::string::npos);

    const auto decoded = ImageCodec::decode(*jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 60);
    EXPECT_EQ(decoded->height, 60);
    // The sample points lie 20 pixels from the colour edges at 30, clear of the blocks where JPEG
    // smears neighbouring colours.
    expectNear(*decoded, 10, 10, 0xFF0000, 12);
    expectNear(*decoded, 50, 10, 0x00FF00, 12);
    expectNear(*decoded, 10, 50, 0x0000FF, 12);
    expectNear(*decoded, 50, 50, 0xFFFF80, 12);  // yellow at half alpha over white
    EXPECT_EQ(decoded->at(30, 30)[3], 255);
}

TEST(ImageCodecTest, LowerQualityMakesSmallerFiles) {
    const Bitmap source = quadrants(64, 48).opaque().scaled(200, 150);
    EXPECT_LT(ImageCodec::encodeJpeg(source, 10)->size(),
              ImageCodec::encodeJpeg(source, 95)->size());
}

TEST(ImageCodecTest, PngRoundTripIsExactIncludingAlpha) {
    // An odd size makes the quadrants unequal, so rows and columns cannot be mixed up unnoticed.
    const Bitmap source = quadrants(33, 17);
    const auto png = ImageCodec::encodePng(source);
    ASSERT_TRUE(png);
    // The first byte of the PNG signature is not a letter, so the comparison starts at the second.
    EXPECT_EQ(png->substr(1, 3), "PNG");
    const auto decoded = ImageCodec::decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 33);
    EXPECT_EQ(decoded->height, 17);
    EXPECT_EQ(decoded->rgba, source.rgba);
}

TEST(ImageCodecTest, EveryPngKindDecodesToStraightRgba) {
    // Grey is repeated in three channels, and its colour is not multiplied by alpha: 0x40 stays
    // 0x40 at alpha 0x10. In the palette case the row {1, 0} picks the second entry first; the
    // transparency list covers entry 0 only, so entry 1 is opaque. Samples of 16 bits shrink to 8:
    // 0x8000 becomes 0x80.
    const struct {
        const char* kind;
        std::string file;
        std::vector<std::uint8_t> rgba;
    } cases[] = {
        {"grey",
         pngOf(PNG_COLOR_TYPE_GRAY, 8, {0x00, 0x80}),
         {0, 0, 0, 255, 0x80, 0x80, 0x80, 255}},
        {"grey with alpha",
         pngOf(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x40, 0x10, 0xFF, 0xFF}),
         {0x40, 0x40, 0x40, 0x10, 255, 255, 255, 255}},
        {"palette with a transparent entry",
         pngOf(PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {{10, 20, 30}, {200, 100, 50}}, {0}),
         {200, 100, 50, 255, 10, 20, 30, 0}},
        {"16-bit colour",
         pngOf(PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF}),
         {255, 0, 0x80, 255, 0, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto decoded = ImageCodec::decode(c.file);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 2);
        EXPECT_EQ(decoded->height, 1);
        EXPECT_EQ(decoded->rgba, c.rgba);
    }
}

TEST(ImageCodecTest, TruncatedFilesGiveNothing) {
    const auto png = ImageCodec::encodePng(quadrants(20, 20));
    const auto jpeg = ImageCodec::encodeJpeg(quadrants(20, 20), 90);
    ASSERT_TRUE(png && jpeg);
    // Half a PNG still has a valid header and size, so the decoder must notice the missing pixels
    // and not return a partly filled picture.
    EXPECT_FALSE(ImageCodec::decode(png->substr(0, png->size() / 2)));
    // Twelve bytes are the 8 byte signature and the length of the first chunk, with no header
    // behind them.
    EXPECT_FALSE(ImageCodec::decode(png->substr(0, 12)));
    EXPECT_FALSE(ImageCodec::decode(jpeg->substr(0, 40)));
}

TEST(ImageCodecTest, InvalidInputGivesNothing) {
    EXPECT_FALSE(ImageCodec::encodeJpeg(Bitmap{}, 90));
    // A 2 x 2 bitmap needs 2 * 2 * 4 = 16 bytes but has 3; encoding it would read past the end of
    // the buffer.
    EXPECT_FALSE(ImageCodec::encodePng(Bitmap{2, 2, {1, 2, 3}}));
    EXPECT_FALSE(ImageCodec::decode("not a picture"));
    EXPECT_FALSE(ImageCodec::decode(""));
    EXPECT_FALSE(ImageCodec::decodeFile("/nonexistent/picture.png"));
}

}  // namespace
}  // namespace rt

/*
 * Checks line wrapping, the place of drawn ink and the choice of font file, using real glyph
 * measurements. Widths depend on the installed fonts, so most layout checks use bounds instead of
 * exact pixels. The strict switch is shared with the font library, and flipping it changes how the
 * library treats an unknown name.
 */
#include "runtime/text/TextRenderer.h"

#include <gtest/gtest.h>

#include "runtime/app/StrictMode.h"
#include "runtime/backend/sdl/SdlFontRasterizer.h"
#include "runtime/display/TextField.h"
#include "runtime/text/FontLibrary.h"

namespace {

using namespace rt;

// Layout on the installed fonts, drawn by the desktop's rasteriser.
class Text : public ::testing::Test {
  protected:
    SdlFontRasterizer glyphs;
    StrictMode strict;
    FontLibrary fonts{strict};
    // Declared last because members are built in order of declaration, and this one takes both the
    // rasteriser and the fonts.
    TextRenderer text{glyphs, fonts};
};

TEST_F(Text, WrapsAtSpacesAndInsideLongKoreanWords) {
    TextStyle style;
    style.size = 20;
    TextRenderer& r = text;
    EXPECT_EQ(r.wrapLines("one two\nthree", style, 1000),
              (std::vector<std::string>{"one two", "three"}));
    std::vector<std::string> words = r.wrapLines("apple banana cherry", style, 80);
    ASSERT_GE(words.size(), 2u);
    for (const auto& l : words) EXPECT_LE(r.lineWidth(l, style), 80) << l;
    // Korean without spaces still breaks, between whole characters.
    std::vector<std::string> ko = r.wrapLines("가나다라마바사아자차카타파하", style, 60);
    ASSERT_GE(ko.size(), 3u);
    std::string joined;
    for (const auto& l : ko) {
        // A Hangul syllable takes three bytes in UTF-8, so a remainder means a split character.
        EXPECT_EQ(l.size() % 3, 0u) << "cut inside a character";
        joined += l;
    }
    EXPECT_EQ(joined, "가나다라마바사아자차카타파하");
    style.wrap = false;
    EXPECT_EQ(r.wrapLines("apple banana cherry", style, 80).size(), 1u);
}

TEST_F(Text, AlignmentPlacesTheInk) {
    TextField left(300, 40, "Hi", "Verdana", 20);
    left.setHAlign(HAlign::Left);
    TextField right(300, 40, "Hi", "Verdana", 20);
    right.setHAlign(HAlign::Right);
    Rect l = left.textBounds(text), r = right.textBounds(text);
    EXPECT_LT(l.x, 5);
    // Two letters at size 20 are narrow, so flush right in 300 they start beyond 250.
    EXPECT_GT(r.x, 250);
    EXPECT_NEAR(l.width, r.width, 1);
    TextField bold(300, 40, "Hi", "Verdana", 20, 0, true);
    EXPECT_GE(bold.textBounds(text).width, l.width);
}

TEST_F(Text, VerdanaIsTheHangulFaceAndUnknownFontsAreStrict) {
    EXPECT_NE(fonts.path("Verdana", false).find("NanumSquareRound"), std::string::npos);
    EXPECT_NE(fonts.path("Verdana", true).find("RoundB"), std::string::npos);
    strict.setEnabled(true);
    EXPECT_THROW(fonts.path("Comic", false), MissingAssetError);
    strict.setEnabled(false);
    // With strictness off, the unknown name resolves to Verdana's file instead of throwing.
    EXPECT_EQ(fonts.path("Comic", false), fonts.path("Verdana", false));
}

}  // namespace

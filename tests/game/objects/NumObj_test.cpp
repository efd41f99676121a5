/*
 * Checks how NumObj, NumObjM and NumObjM2 turn a number into digit clips. The tests build a
 * display, call setNum and read the clips back: the frame is the digit, visibility tells whether a
 * position is used, and x, y and scale give the layout. The indexing differs between the types:
 * position 0 is the units digit in NumObj but the leftmost digit in NumObjM.
 */
#include "game/objects/NumObj.h"

#include <gtest/gtest.h>

#include "game/objects/NumObjM.h"
#include "game/objects/NumObjM2.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

using NumObjTest = test::GameFixture;

// The digits a display shows, highest first; hidden positions are left out.
std::string shown(const NumObj& num) {
    std::string out;
    for (int p = num.digitCount() - 1; p >= 0; --p) {
        const rt::MovieClip* clip = num.digitClip(p);
        if (clip->visible()) out.push_back(static_cast<char>('0' + clip->currentFrame()));
    }
    return out;
}

TEST_F(NumObjTest, DigitsByValueAndLeadingZeros) {
    struct Case {
        int count;
        int style;
        bool zeros;
        double value;
        std::string digits;
    };
    // Negative values clamp to 0 and fractions are cut, so 99.9 shows 99. A value too long for the
    // display loses its high digits: 1234 on three positions shows 234.
    const Case cases[] = {
        {6, 0, false, 42, "42"},   {6, 0, false, -5, "0"},        {2, 5, true, 7, "07"},
        {3, 2, true, 1234, "234"}, {5, 1, false, 10000, "10000"}, {4, 9, false, 99.9, "99"},
        {6, 8, true, 0, "000000"}, {1, 7, true, 5, "5"},          {6, 4, false, 100, "100"},
    };
    for (const Case& c : cases) {
        NumObj num(c.count, c.style, c.zeros);
        num.setNum(c.value);
        EXPECT_EQ(shown(num), c.digits) << c.count << "/" << c.style << " value " << c.value;
        // num() keeps the whole truncated value even when the display cannot show it: 1234 for the
        // row that shows 234.
        EXPECT_EQ(num.num(), std::max(0, static_cast<int>(c.value)));
    }
}

TEST_F(NumObjTest, PositionsAreRightAlignedWithTheStyleOverlap) {
    for (int style = 0; style < NumObj::STYLE_COUNT; ++style) {
        NumObj num(6, style, false);
        num.setNum(42);
        const float w = num.digitClip(0)->width();
        const float k = NumObj::overlapOf(style);
        for (int p = 0; p < 6; ++p) {
            // Neighbouring digits sit w - k apart. Position 5 is at x 0 and the units digit at 5 *
            // (w - k), so hidden leading positions keep their room on the left.
            EXPECT_FLOAT_EQ(num.digitClip(p)->x(), (w - k) * (5 - p)) << style << " " << p;
        }
        // Frame numbers equal the digit shown.
        EXPECT_EQ(num.digitClip(0)->currentFrame(), 2);
        EXPECT_EQ(num.digitClip(0)->numFrames(), 10) << "style " << style;
    }
    EXPECT_FLOAT_EQ(NumObj::overlapOf(4), 4.5f);
}

TEST_F(NumObjTest, NumObjMPlacesOneTwoOrThreeDigits) {
    NumObjM num(0);
    num.setNum(7);
    EXPECT_TRUE(num.digitClip(0)->visible());
    EXPECT_FALSE(num.digitClip(1)->visible());
    EXPECT_FLOAT_EQ(num.digitClip(0)->x(), -12);

    num.setNum(58);
    EXPECT_FLOAT_EQ(num.digitClip(0)->x(), -19);
    EXPECT_FLOAT_EQ(num.digitClip(1)->x(), -3);
    EXPECT_EQ(num.digitClip(0)->currentFrame(), 5);
    EXPECT_EQ(num.digitClip(1)->currentFrame(), 8);
    EXPECT_FALSE(num.digitClip(2)->visible());

    // Here an oversized value clamps to 999, whereas NumObj would keep the last three digits, 234.
    num.setNum(1234);
    EXPECT_EQ(num.num(), 999);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(num.digitClip(i)->visible());
        EXPECT_EQ(num.digitClip(i)->currentFrame(), 9);
        EXPECT_FLOAT_EQ(num.digitClip(i)->scale(), 0.7f);
        EXPECT_FLOAT_EQ(num.digitClip(i)->y(), 2);
    }
    EXPECT_FLOAT_EQ(num.digitClip(2)->x(), 4);
}

TEST_F(NumObjTest, NumObjM2ShrinksFromThreeDigits) {
    NumObjM2 rank(4, 0, false, 0.7f);
    const float bigW = rank.inner()->fullWidth();
    const float w = bigW / 4;
    struct Case {
        int value;
        float scale;
        float x;
        float y;
    };
    // Each x puts the middle of the visible digits at 0. The digits are right-aligned, so n of
    // them have their middle at bigW - n * w / 2: for 42 that is bigW - w, and for 512 it is (bigW
    // - 1.5 * w) * 0.7 after scaling.
    const Case cases[] = {{3, 1, -bigW + 0.5f * w, 0},
                          {42, 1, -bigW + w, 0},
                          {512, 0.7f, -bigW * 0.7f + 1.5f * w * 0.7f, 3},
                          {2048, 0.7f, -bigW * 0.7f + 2 * w * 0.7f, 3}};
    for (const Case& c : cases) {
        rank.setNum(c.value);
        EXPECT_FLOAT_EQ(rank.inner()->scale(), c.scale) << c.value;
        EXPECT_FLOAT_EQ(rank.inner()->x(), c.x) << c.value;
        EXPECT_FLOAT_EQ(rank.inner()->y(), c.y) << c.value;
    }
    // With a factor of 1, three digits stay at y 0, so the drop to 3 above does not follow from
    // the digit count alone.
    NumObjM2 full(3, 0, true, 1);
    full.setNum(100);
    EXPECT_FLOAT_EQ(full.inner()->y(), 0);
}

}  // namespace
}  // namespace tolka

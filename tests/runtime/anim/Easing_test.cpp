/*
 * Checks the easing curves through their lookup by name, which is how both tables here reach them.
 * One test compares chosen points with reference values, one checks both ends of the curves, and
 * the last fixes what an unknown name gives.
 */
#include "runtime/anim/Easing.h"

#include <gtest/gtest.h>

namespace {

using namespace rt;

// One point on a named curve: at progress t, from 0 to 1, the curve must give expected.
struct EaseCase {
    const char* name;
    float t;
    float expected;
};

// Reference values at the points where the curves are easy to get wrong.
const EaseCase CASES[] = {
    {"linear", 0.25f, 0.25f},
    {"easeIn", 0.5f, 0.125f},
    {"easeOut", 0.5f, 0.875f},
    {"easeInOut", 0.25f, 0.0625f},
    {"easeInOut", 0.75f, 0.9375f},
    {"easeOutIn", 0.25f, 0.4375f},
    // Back pulls below 0 / overshoots above 1 with the 1.70158 constant.
    {"easeInBack", 0.5f, -0.0876975f},
    {"easeOutBack", 0.5f, 1.0876975f},
    {"easeInBack", 0.2f, -0.0464562f},
    {"easeOutBack", 0.8f, 1.0464562f},
    {"easeInOutBack", 0.25f, -0.0438488f},
    {"easeOutBounce", 0.5f, 0.765625f},
    {"easeOutBounce", 0.2f, 0.3025f},
    {"easeInBounce", 0.5f, 0.234375f},
    {"easeOutElastic", 0.1f, 1.25f},
    {"easeOutElastic", 0.5f, 1.015625f},
    {"easeInElastic", 0.9f, -0.25f},
    {"easeInCirc", 0.5f, 0.1339746f},
    {"easeOutCirc", 0.5f, 0.8660254f},
    {"easeInOutCirc", 0.25f, 0.0669873f},
};

// The in-out curves are two half-size copies: easeInOut at 0.25 is half of easeIn at 0.5, 0.125 /
// 2 = 0.0625. The tolerance leaves room for float rounding in the reference values.
TEST(Easing, KnownValues) {
    for (const EaseCase& c : CASES)
        EXPECT_NEAR(Easing::byName(c.name)(c.t), c.expected, 1e-4f) << c.name << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const char* name :
         {"linear",           "easeIn",        "easeOut",        "easeInOut",
          "easeOutIn",        "easeInBack",    "easeOutBack",    "easeInOutBack",
          "easeOutInBack",    "easeInElastic", "easeOutElastic", "easeInOutElastic",
          "easeOutInElastic", "easeInBounce",  "easeOutBounce",  "easeInOutBounce",
          "easeOutInBounce",  "easeInCirc",    "easeOutCirc",    "easeInOutCirc"}) {
        EaseFn f = Easing::byName(name);
        EXPECT_NEAR(f(0), 0, 1e-5f) << name;
        EXPECT_NEAR(f(1), 1, 1e-5f) << name;
        // An unknown name yields linear, which also runs from 0 to 1, so a misspelt or missing
        // curve would pass the two checks above unnoticed.
        if (std::string(name) != "linear") {
            EXPECT_NE(f, Easing::linear) << name << " unknown";
        }
    }
}

TEST(Easing, UnknownNameIsLinear) {
    EXPECT_EQ(Easing::byName("wobble"), Easing::linear);
}

}  // namespace

/*
 * Checks single tweens, mostly by advancing them by hand without a scheduler. A tween reads its
 * start value when its delay ends, eases towards the target and, once its runs are used up, sets
 * the exact end value and reports completion.
 */
#include "runtime/anim/Tween.h"

#include <gtest/gtest.h>

#include "runtime/anim/Scheduler.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"

namespace {

using namespace rt;

// Halfway through, x is 20 + (110 - 20) / 2 = 65. The last advance is longer than the time left,
// and x stops at 110.
TEST(Tween, MovesFromTheValueAtStartAfterItsDelay) {
    Quad q(1, 1);
    q.setX(10);
    Tween t(&q, 100);
    t.x(110).delay(50);
    t.advance(40);
    q.setX(20);  // changed during the delay: the tween starts from here
    t.advance(10);
    EXPECT_FLOAT_EQ(q.x(), 20);
    t.advance(50);
    EXPECT_FLOAT_EQ(q.x(), 65);
    t.advance(100);
    EXPECT_FLOAT_EQ(q.x(), 110);
    EXPECT_TRUE(t.isComplete());
}

// At half time easeOutBack gives about 1.0877, so the scale is near 0.3 + 0.7 * 1.0877 = 1.061,
// past its target of 1.
TEST(Tween, EasedScaleOvershootsThenSettles) {
    Quad q(1, 1);
    q.setScale(0.3f);
    Tween t(&q, 300, Easing::easeOutBack);
    bool done = false;
    t.scaleTo(1).onComplete([&] { done = true; });
    t.advance(150);
    EXPECT_GT(q.scaleX(), 0.3f + 0.7f * 1.08f);
    t.advance(150);
    EXPECT_FLOAT_EQ(q.scaleX(), 1);
    EXPECT_FLOAT_EQ(q.scaleY(), 1);
    EXPECT_TRUE(done);
}

TEST(Tween, AnyNumberThroughASetterWithRounding) {
    float num = 0;
    // No display object is needed when a getter and a setter carry the value.
    Tween t(nullptr, 1000);
    t.animate([&] { return num; }, [&](float v) { num = v; }, 1234).roundToInt();
    t.advance(333);
    EXPECT_FLOAT_EQ(num, 411);  // 410.922 rounded
    t.advance(667);
    EXPECT_FLOAT_EQ(num, 1234);
}

// Red falls from 255 as blue rises from 0; both stand at 127.5 halfway and round to 128.
TEST(Tween, ColourTintRunsEachChannel) {
    Image img(nullptr);
    img.setColor(0xFF0000);
    Tween t(&img, 100);
    t.tintTo(0x0000FF);
    t.advance(50);
    EXPECT_EQ(img.color().r, 128);
    EXPECT_EQ(img.color().b, 128);
    t.advance(50);
    EXPECT_EQ(img.color().rgb(), 0x0000FFu);
}

// The count of 3 is the number of runs: out, back and out again, 300 ms in all. Completion fires
// once after the last run, not after each.
TEST(Tween, RepeatWithReverseGoesBackAndForth) {
    Quad q(1, 1);
    Tween t(&q, 100);
    int completes = 0;
    t.x(100).repeat(3, true).onComplete([&] { ++completes; });
    t.advance(150);
    EXPECT_FLOAT_EQ(q.x(), 50);  // halfway back
    t.advance(100);
    EXPECT_FLOAT_EQ(q.x(), 50);  // halfway out again
    t.advance(50);
    EXPECT_FLOAT_EQ(q.x(), 100);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.remaining(), 0);

    // A run going back retraces the curve: with an uneven easing it is not the curve mirrored.
    Quad eased(1, 1);
    Tween in(&eased, 100, Easing::easeIn);
    in.x(100).repeat(2, true);
    // 25 ms into the way back the curve is read at 0.75, giving about 42.2. A mirrored curve would
    // give 100 * (1 - easeIn(0.25)), about 98.4.
    in.advance(125);
    EXPECT_FLOAT_EQ(eased.x(), 100 * Easing::easeIn(0.75f));
}

TEST(Tween, ZeroDurationCompletesAtOnce) {
    Quad q(1, 1);
    Scheduler s;
    bool done = false;
    s.tween(&q, 0)->fadeTo(0).onComplete([&] { done = true; });
    s.advance(0);
    s.advance(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(q.alpha(), 0);
}

}  // namespace

/*
 * Moves a scrolling list with made-up touches and advances it frame by frame with step, checking
 * position and speed against worked numbers. The order is initData, which places the items and
 * sets the lower bound, then init, then touches and steps. Positions run from 0 at the start of
 * the list to a negative lower bound at its end, and a drag can pull the list past them for a
 * while.
 */
#include "game/util/ScrollSprite.h"

#include <gtest/gtest.h>

#include "runtime/display/Quad.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {
namespace {

std::vector<std::unique_ptr<rt::DisplayObject>> quads(int count, float w, float h) {
    std::vector<std::unique_ptr<rt::DisplayObject>> items;
    for (int i = 0; i < count; ++i) items.push_back(std::make_unique<rt::Quad>(w, h));
    return items;
}

class ScrollSpriteTest : public ::testing::Test {
  protected:
    // A touch of one phase on the first item, moving by (dx, dy).
    void touch(rt::TouchPhase phase, float dx = 0, float dy = 0) {
        // Sent to the first item and not to the list, so the list must hold at least one. Each
        // call carries its whole movement as the difference from 100, independent of the call
        // before.
        rt::Touch t;
        t.phase = phase;
        t.target = list.items().front();
        t.previousGlobalX = 100;
        t.previousGlobalY = 100;
        t.globalX = 100 + dx;
        t.globalY = 100 + dy;
        rt::TouchEvent event(rt::TouchEvent::TOUCH, {t});
        t.target->dispatchEvent(event);
    }
    // A drag of the given steps, one frame each, then the finger lifts.
    void fling(std::initializer_list<float> steps, bool rows) {
        // No step follows the lift, so a test sees the list as the finger left it and runs the
        // free frames itself.
        touch(rt::TouchPhase::Began);
        for (float d : steps) {
            touch(rt::TouchPhase::Moved, rows ? d : 0, rows ? 0 : d);
            list.step();
        }
        touch(rt::TouchPhase::Ended);
    }
    ScrollSprite list;
};

TEST_F(ScrollSpriteTest, LaysOutItemsAlongTheAxis) {
    list.initData(quads(3, 97, 300), rt::Rect{0, 0, 389, 320});
    // Three items of 97 take 291, less than the 389 in view, so there is nothing to scroll and the
    // bound is 0.
    EXPECT_FLOAT_EQ(list.items()[1]->x(), 97);
    EXPECT_FLOAT_EQ(list.items()[2]->x(), 194);
    EXPECT_FLOAT_EQ(list.lowerBound(), 0);

    // Eight rows of 108 take 864 in a view 320 high, which leaves 544 to scroll and a lower bound
    // of -544.
    auto previous =
        list.initData(quads(8, 50, 108), rt::Rect{0, 0, 389, 320}, ScrollSprite::COL, 108);
    EXPECT_EQ(previous.size(), 3u);  // handed back for reuse
    EXPECT_FLOAT_EQ(list.items()[7]->y(), 7 * 108);
    EXPECT_FLOAT_EQ(list.lowerBound(), -(8 * 108 - 320));
}

TEST_F(ScrollSpriteTest, ShortListSpringsBackToZero) {
    list.initData(quads(2, 100, 50), rt::Rect{0, 0, 389, 320});
    list.init();
    fling({30, 30}, true);
    EXPECT_FLOAT_EQ(list.position(), 60);
    list.step();
    // 60 - 0.3 * 60 = 42.
    EXPECT_FLOAT_EQ(list.position(), 42);  // 30 % of the way back
    EXPECT_FLOAT_EQ(list.speed(), 0);
    // Steps of 30 % alone would still leave about 0.03 after these frames, so the exact 0 needs
    // the list to snap to its end.
    for (int i = 0; i < 20; ++i) list.step();
    EXPECT_FLOAT_EQ(list.position(), 0);
}

TEST_F(ScrollSpriteTest, RowBouncesAtHalfSpeedColumnStops) {
    list.initData(quads(8, 97, 100), rt::Rect{0, 0, 389, 320});
    list.init();
    const float lower = list.lowerBound();
    ASSERT_FLOAT_EQ(lower, -(8 * 97 - 389));
    // The drag uses up 45 of these 50, so the list is 5 short of its end when the finger lifts and
    // one frame at -36 passes it.
    list.setPosition(lower + 50);
    fling({-5, -40}, true);
    // The finger left at speed -40 (friction makes it -36): the next frame passes the end.
    EXPECT_FLOAT_EQ(list.speed(), -36);
    // The list is held at the bound, the speed of -36 turns into 18, and friction leaves 16.2.
    list.step();
    EXPECT_FLOAT_EQ(list.position(), lower);
    EXPECT_FLOAT_EQ(list.speed(), 18 * 0.9f);

    // The fixture's touch() reaches its own list only, so this second list gets its touches from a
    // local helper.
    ScrollSprite column;
    column.initData(quads(8, 100, 97), rt::Rect{0, 0, 389, 320}, ScrollSprite::COL);
    column.init();
    column.setPosition(column.lowerBound() + 50);
    rt::Touch t;
    t.target = column.items().front();
    auto send = [&](rt::TouchPhase phase, float dy) {
        t.phase = phase;
        t.previousGlobalY = 0;
        t.globalY = dy;
        rt::TouchEvent event(rt::TouchEvent::TOUCH, {t});
        t.target->dispatchEvent(event);
    };
    send(rt::TouchPhase::Began, 0);
    send(rt::TouchPhase::Moved, -5);
    column.step();
    send(rt::TouchPhase::Moved, -40);
    column.step();
    send(rt::TouchPhase::Ended, 0);
    // Again 5 short of the end at the lift, but a column stops there and keeps no speed.
    column.step();
    EXPECT_FLOAT_EQ(column.position(), column.lowerBound());
    EXPECT_FLOAT_EQ(column.speed(), 0);
}

TEST_F(ScrollSpriteTest, DestroyStopsListening) {
    list.initData(quads(8, 97, 100), rt::Rect{0, 0, 389, 320});
    list.init();
    list.destroy();
    // touch() takes its target from the list's items, so this relies on destroy leaving them in
    // place.
    touch(rt::TouchPhase::Began);
    touch(rt::TouchPhase::Moved, -50);
    EXPECT_FALSE(list.drag());
    EXPECT_FLOAT_EQ(list.position(), 0);
}

}  // namespace
}  // namespace tolka

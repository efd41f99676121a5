/*
 * Exercises the display tree: bounds through nested transforms, child order and ownership, stage
 * events, clipping and the enter-frame broadcast. Geometry tests use a bare Sprite as root, while
 * tests that need a stage take it from an Application. Parents own their children, so the raw
 * pointers returned by add stay valid only while the child is in a tree or held by the owner that
 * removeChild returns.
 */
#include "runtime/display/Sprite.h"

#include <gtest/gtest.h>

#include <numbers>

#include "runtime/app/Application.h"
#include "runtime/backend/null/NullBackend.h"
#include "runtime/display/Quad.h"

namespace {

using namespace rt;

TEST(Sprite, BoundsFollowPivotScaleAndRotation) {
    Sprite root;
    auto* group = root.add<Sprite>();
    group->setPosition(100, 100);
    auto* q = group->add<Quad>(40, 20);
    q->setPivot(20, 10);
    q->setScale(2);
    // The pivot (20, 10) lands on (100, 100), and scaled by 2 it lies 40 and 20 from the top left
    // corner: x = 100 - 40, y = 100 - 20.
    EXPECT_EQ(q->boundsIn(nullptr), (Rect{60, 80, 80, 40}));
    q->setRotation(std::numbers::pi_v<float> / 2);
    Rect r = q->boundsIn(nullptr);
    // A quarter turn about the same point swaps the 80 x 40 extent to 40 x 80, so the corner moves
    // to (80, 60).
    EXPECT_NEAR(r.x, 80, 1e-3);
    EXPECT_NEAR(r.y, 60, 1e-3);
    EXPECT_NEAR(r.width, 40, 1e-3);
    EXPECT_NEAR(r.height, 80, 1e-3);
    EXPECT_NEAR(group->width(), 40, 1e-3);
}

TEST(Sprite, SettingWidthScales) {
    Sprite root;
    auto* q = root.add<Quad>(50, 10);
    q->setWidth(100);
    EXPECT_FLOAT_EQ(q->scaleX(), 2);
    EXPECT_FLOAT_EQ(q->width(), 100);
}

TEST(Sprite, ChildrenOrderAndReparenting) {
    Sprite a, b;
    auto* one = a.add<Quad>(1, 1);
    auto* two = a.add<Quad>(1, 1);
    one->setName("one");
    a.setChildIndex(two, 0);
    EXPECT_EQ(a.getChildAt(0), two);
    EXPECT_EQ(a.getChildByName("one"), one);
    // Adopting moves the child straight from a to b, which is why a is left with one child.
    EXPECT_EQ(b.adopt(one), one);
    EXPECT_EQ(one->parent(), &b);
    EXPECT_EQ(a.numChildren(), 1);
    EXPECT_EQ(b.adopt(&b), nullptr);  // not into itself
    std::unique_ptr<DisplayObject> taken = b.removeChild(one);
    EXPECT_EQ(taken.get(), one);
    EXPECT_EQ(one->parent(), nullptr);
    EXPECT_EQ(b.removeChild(two), nullptr);  // not a child of b
}

TEST(Sprite, StageEventsReachTheWholeSubtree) {
    Application app(std::make_unique<NullBackend>());
    Stage& stage = app.stage();
    auto branch = std::make_unique<Sprite>();
    auto* leaf = branch->add<Quad>(1, 1);
    int added = 0, removed = 0;
    leaf->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++added; });
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });
    Sprite* raw = stage.addChild(std::move(branch));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(leaf->stage(), &stage);
    // Holding the returned owner keeps the branch alive, so leaf can still be asked for its stage
    // below.
    auto back = stage.removeChild(raw);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(leaf->stage(), nullptr);
}

TEST(Sprite, ClipRectLimitsHits) {
    Sprite root;
    auto* s = root.add<Sprite>();
    s->add<Quad>(100, 100);
    s->setClipRect(Rect{0, 0, 50, 50});
    EXPECT_NE(root.hitTest({40, 40}), nullptr);
    // This point is inside the 100 x 100 quad but outside the 50 x 50 clip.
    EXPECT_EQ(root.hitTest({60, 60}), nullptr);
}

TEST(Sprite, EnterFrameSurvivesRemovalOfALaterListener) {
    Application app(std::make_unique<NullBackend>());
    Stage& stage = app.stage();
    auto* first = stage.add<Quad>(1, 1);
    auto* second = stage.add<Quad>(1, 1);
    int secondCalls = 0;
    // Discarding the returned owner destroys second in the middle of the broadcast, before its
    // turn, so the broadcast must not reach it through a stale pointer.
    first->addEventListener(Event::ENTER_FRAME, [&](Event&) { (void)stage.removeChild(second); });
    second->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++secondCalls; });
    stage.broadcastEnterFrame(16);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(stage.numChildren(), 1);
}

}  // namespace

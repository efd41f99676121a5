/*
 * Feeds raw touch points into a stage and checks which object receives the resulting TOUCH and TAP
 * events. Two overlapping quads log what they get as name, phase and touch id, so a test reads as
 * a list of began, moved and ended calls followed by the expected log. Other tests add containers,
 * transforms or listeners that destroy their target during a touch.
 */
#include "runtime/input/TouchProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/app/Application.h"
#include "runtime/backend/null/NullBackend.h"
#include "runtime/display/Quad.h"
#include "runtime/input/TouchEvent.h"

namespace {

using namespace rt;

class Touches : public ::testing::Test {
  protected:
    void SetUp() override {
        // The back quad covers 0 to 200 on both axes and the front quad, added later and so on
        // top, 50 to 150. A point like (60, 60) lies on both, while (10, 10) and (180, 180) lie on
        // back only.
        back = stage.add<Quad>(200, 200);
        back->setName("back");
        front = stage.add<Quad>(100, 100);
        front->setName("front");
        front->setPosition(50, 50);
        for (Quad* q : {back, front}) {
            q->on<TouchEvent>(TouchEvent::TOUCH, [this, q](TouchEvent& e) {
                // Logging every touch in the event also shows when an event carries more touches
                // than the one that changed.
                for (const Touch& t : e.touches())
                    log.push_back(q->name() + ":" + phase(t.phase) + ":" + std::to_string(t.id));
            });
            q->on<TouchEvent>(TouchEvent::TAP,
                              [this, q](TouchEvent&) { log.push_back(q->name() + ":tap"); });
        }
    }
    static std::string phase(TouchPhase p) {
        // Any phase other than Began and Moved is logged as ended.
        return p == TouchPhase::Began ? "began" : p == TouchPhase::Moved ? "moved" : "ended";
    }
    Application app{std::make_unique<NullBackend>()};
    Stage& stage = app.stage();
    Quad* back = nullptr;
    Quad* front = nullptr;
    std::vector<std::string> log;
};

TEST_F(Touches, TopmostChildIsHitAndGetsTheTap) {
    stage.touches().began(0, 60, 60);
    stage.touches().ended(0, 60, 60);
    // The tap comes after the ended touch, and back hears nothing although it also lies under the
    // point.
    EXPECT_EQ(log, (std::vector<std::string>{"front:began:0", "front:ended:0", "front:tap"}));
}

TEST_F(Touches, InvisibleAndUntouchableAreSkipped) {
    front->setVisible(false);
    stage.touches().began(0, 60, 60);
    stage.touches().ended(0, 60, 60);
    // Visibility is restored first, so in the second round only the touchable flag can be the
    // reason for skipping front.
    front->setVisible(true);
    front->setTouchable(false);
    stage.touches().began(1, 60, 60);
    stage.touches().ended(1, 60, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"back:began:0", "back:ended:0", "back:tap",
                                             "back:began:1", "back:ended:1", "back:tap"}));
}

TEST_F(Touches, UntouchableContainerHidesItsChildren) {
    auto* box = stage.add<Sprite>();
    auto* inner = box->add<Quad>(200, 200);
    box->setTouchable(false);
    EXPECT_NE(stage.hitTestStage({10, 10}), inner);
    // The box lies on top and its child covers the point, but the hit falls through to back.
    EXPECT_EQ(stage.hitTestStage({10, 10}), back);
}

TEST_F(Touches, TheObjectHitAtBeganKeepsTheTouchButNoTapElsewhere) {
    stage.touches().began(0, 60, 60);
    stage.touches().moved(0, 180, 180);  // now over back only
    stage.touches().ended(0, 180, 180);
    // Front hears about the whole touch from (180, 180) too, and back, now under the finger, gets
    // neither the touch nor a tap.
    EXPECT_EQ(log, (std::vector<std::string>{"front:began:0", "front:moved:0", "front:ended:0"}));
}

TEST_F(Touches, MultiTouchIdsAreRoutedSeparately) {
    stage.touches().began(1, 60, 60);
    stage.touches().began(2, 10, 10);
    EXPECT_EQ(stage.touches().activeCount(), 2);
    stage.touches().moved(2, 12, 12);
    stage.touches().ended(1, 60, 60);
    stage.touches().ended(2, 12, 12);
    // Each object hears only of its own touch: moving id 2 sends nothing to front, whose id 1 is
    // still down.
    EXPECT_EQ(log,
              (std::vector<std::string>{"front:began:1", "back:began:2", "back:moved:2",
                                        "front:ended:1", "front:tap", "back:ended:2", "back:tap"}));
}

TEST_F(Touches, TouchBubblesToTheParentWithStageCoordinates) {
    auto* group = stage.add<Sprite>();
    group->setPosition(300, 300);
    auto* inner = group->add<Quad>(50, 50);
    // Starts at a value the expected result cannot have, so a listener that never runs makes the
    // test fail.
    Point local{-1, -1};
    group->on<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
        // The listener sits on the parent, so it gets the event by bubbling from inner; location
        // turns the stage point (310, 320) into (10, 20) in a group placed at (300, 300).
        if (const Touch* t = e.getTouch(group, TouchPhase::Began))
            local = TouchEvent::location(*t, *group);
    });
    stage.touches().began(0, 310, 320);
    EXPECT_EQ(stage.hitTestStage({310, 320}), inner);
    EXPECT_FLOAT_EQ(local.x, 10);
    EXPECT_FLOAT_EQ(local.y, 20);
}

TEST_F(Touches, TargetDestroyedWhileTouchIsDown) {
    stage.touches().began(0, 60, 60);
    (void)stage.removeChild(front);
    // Back lies under this point, but a touch whose target is gone is not handed to another
    // object.
    stage.touches().moved(0, 70, 70);
    stage.touches().ended(0, 70, 70);
    EXPECT_EQ(log, (std::vector<std::string>{"front:began:0"}));
}

// A "began" for an id still down means its "up" was lost: the old touch ends first, no tap.
TEST_F(Touches, ASecondBeganWithALiveIdEndsTheFirstTouch) {
    stage.touches().began(0, 60, 60);
    // This lands on back, so the log shows the first touch ending on front before the new one
    // begins.
    stage.touches().began(0, 180, 180);
    EXPECT_EQ(stage.touches().activeCount(), 1);
    stage.touches().ended(0, 180, 180);
    EXPECT_EQ(log, (std::vector<std::string>{"front:began:0", "front:ended:0", "back:began:0",
                                             "back:ended:0", "back:tap"}));
}

// The listener replaces its button, as a screen rebuilding itself does; the new node may well
// sit at the old one's address, and must not take the old touch's tap.
TEST_F(Touches, ATargetDestroyedByItsOwnListenerGetsNoTap) {
    Quad* replacement = nullptr;
    bool replacementTapped = false;
    front->on<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
        // Waits for the end of the touch, so the swap falls between the ended event and the tap
        // that would follow it.
        if (!e.getTouch(front, TouchPhase::Ended)) return;
        (void)stage.removeChild(front);
        replacement = stage.add<Quad>(100, 100);
        // The replacement covers the same area as front did, so a processor that simply hit-tested
        // (60, 60) again for the tap would find it.
        replacement->setPosition(50, 50);
        replacement->on<TouchEvent>(TouchEvent::TAP,
                                    [&](TouchEvent&) { replacementTapped = true; });
    });
    stage.touches().began(0, 60, 60);
    stage.touches().ended(0, 60, 60);
    ASSERT_NE(replacement, nullptr);
    EXPECT_FALSE(replacementTapped);
    EXPECT_EQ(log, (std::vector<std::string>{"front:began:0", "front:ended:0"}));
    EXPECT_EQ(stage.touches().activeCount(), 0);
}

TEST_F(Touches, RotatedAndScaledChildHitInItsOwnSpace) {
    auto* pivoted = stage.add<Quad>(40, 20);
    pivoted->setPivot(20, 10);
    pivoted->setPosition(400, 400);
    pivoted->setRotation(3.14159265f / 2);  // now 20 wide, 40 tall around (400, 400)
    pivoted->setScale(2);                   // 40 x 80
    // The turned quad covers x 380 to 420 and y 360 to 440. If the rotation were ignored it would
    // be 80 wide and 40 tall, and both results would be reversed.
    EXPECT_EQ(stage.hitTestStage({400, 435}), pivoted);
    EXPECT_NE(stage.hitTestStage({435, 400}), pivoted);
}

}  // namespace

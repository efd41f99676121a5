#include "game/screens/InMap.h"

#include <gtest/gtest.h>

#include "game/events/NavigationEvent.h"
#include "game/manager/MyDataMgr.h"
#include "game/objects/MapObj.h"
#include "game/objects/MapQuestObj.h"
#include "game/ui/PopReady.h"
#include "runtime/display/Button.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/input/TouchEvent.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class InMapTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        game().makeScreen();
        advance(1);
    }
    static MyDataMgr& data() { return MyDataMgr::getInstance(); }
    InMap& map() { return *game().inMap(); }
    void open() { NavigationEvent::send(game(), "introToMap"); }
    // Clears stages 0 .. count-1 with a score each.
    static void clearStages(int count) {
        for (int s = 0; s < count; ++s) data().setMyStageScore(s, 1000 + s);
        data().syncNowStage();
    }

    // One touch phase at a stage point, on whatever the finger began on.
    void touch(rt::TouchPhase phase, float x, float y) {
        rt::Touch t;
        t.phase = phase;
        t.target = _target;
        t.previousGlobalX = _lastX;
        t.previousGlobalY = _lastY;
        t.globalX = x;
        t.globalY = y;
        _lastX = x;
        _lastY = y;
        rt::TouchEvent event(rt::TouchEvent::TOUCH, {t});
        _target->dispatchEvent(event);
    }
    void begin(rt::DisplayObject* target, rt::Point at) {
        _target = target;
        _lastX = at.x;
        _lastY = at.y;
        touch(rt::TouchPhase::Began, at.x, at.y);
    }
    // A finger that begins at a point, moves by dy in steps with a frame after each, and lifts.
    void drag(rt::DisplayObject* target, rt::Point at, std::initializer_list<float> steps) {
        begin(target, at);
        float y = at.y;
        for (float step : steps) {
            y += step;
            touch(rt::TouchPhase::Moved, at.x, y);
            map().step();
        }
        touch(rt::TouchPhase::Ended, at.x, y);
    }
    // The centre of a piece in stage points.
    static rt::Point centre(const rt::DisplayObject* piece) {
        const rt::Rect b = piece->boundsIn(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    rt::DisplayObject* sea() { return map().layer(); }

    rt::DisplayObject* _target = nullptr;
    float _lastX = 0;
    float _lastY = 0;
};

TEST_F(InMapTest, NewPlayerSeesStageZeroCurrentAndTheRestLocked) {
    open();
    EXPECT_FLOAT_EQ(map().layerY(), InMap::LAYER_BOTTOM);
    MapObj& first = *map().island(0);
    EXPECT_TRUE(first.badge()->visible());
    EXPECT_FLOAT_EQ(first.misImg()->scale(), 0.7f);
    EXPECT_FALSE(first.lock()->visible());
    EXPECT_FALSE(first.quest(0)->visible());
    for (int stage = 1; stage < 10; ++stage) {
        const MapObj& island = *map().island(stage);
        EXPECT_TRUE(island.lock()->visible()) << stage;
        EXPECT_FALSE(island.badge()->visible()) << stage;
        EXPECT_FALSE(island.stageNum()->visible()) << stage;
        EXPECT_FALSE(island.quest(1)->visible()) << stage;
    }
    EXPECT_EQ(map().lastFullBanner(), 1);  // the first opening of the run
}

TEST_F(InMapTest, TapOnAnOpenIslandOpensTheItemsAndALockedOneDoesNothing) {
    open();
    MapObj& first = *map().island(0);
    drag(first.touchArea(), centre(first.touchArea()), {2, -1});
    EXPECT_TRUE(game().popReady()->visible());
    EXPECT_EQ(data().nowGameMode(), MyDataMgr::MODE_MISSION);
    EXPECT_EQ(data().nowGameStage(), 0);
    game().hideReady();
    advance(0.5);

    MapObj& locked = *map().island(1);
    drag(locked.touchArea(), centre(locked.touchArea()), {});
    EXPECT_FALSE(game().popReady()->visible());
}

TEST_F(InMapTest, ADragIsNotATapButAtTheBoundEvenALongMoveIs) {
    open();
    MapObj& first = *map().island(0);
    const rt::Point at = centre(first.touchArea());
    // Away from the bound the layer follows the finger: six points make it a drag.
    drag(first.touchArea(), at, {3, 3});
    EXPECT_FLOAT_EQ(map().layerY(), InMap::LAYER_BOTTOM + 6);
    EXPECT_FALSE(game().popReady()->visible());

    // Back at the bottom bound, pulling further cannot move the layer: still a tap.
    map().setLayerY(InMap::LAYER_BOTTOM);
    const rt::Point again = centre(first.touchArea());
    drag(first.touchArea(), again, {-20, -25});  // far more than five points, still on it
    EXPECT_FLOAT_EQ(map().layerY(), InMap::LAYER_BOTTOM);
    EXPECT_TRUE(game().popReady()->visible());
}

TEST_F(InMapTest, AFlickGlidesWithFrictionAndStopsAtTheEndWithoutBouncing) {
    open();
    drag(sea(), {240, 300}, {20, 40});
    EXPECT_FLOAT_EQ(map().speed(), 40 * InMap::FRICTION);
    const float released = map().layerY();
    map().step();
    EXPECT_FLOAT_EQ(map().layerY(), released + 36);
    EXPECT_FLOAT_EQ(map().speed(), 36 * InMap::FRICTION);
    for (int i = 0; i < 200; ++i) map().step();
    EXPECT_FLOAT_EQ(map().speed(), 0);  // below one point a frame it stops
    EXPECT_LT(map().layerY(), released + 400);

    // A fast flick upward ends on the top bound and stays there.
    map().setLayerY(InMap::LAYER_TOP - 50);
    drag(sea(), {240, 300}, {30, 30});
    map().step();
    EXPECT_FLOAT_EQ(map().layerY(), InMap::LAYER_TOP);
    EXPECT_FLOAT_EQ(map().speed(), 0);
    map().step();
    EXPECT_FLOAT_EQ(map().layerY(), InMap::LAYER_TOP);

    // A finger pulled far past the bottom clamps the layer there.
    drag(sea(), {240, 300}, {-2000});
    EXPECT_FLOAT_EQ(map().layerY(), InMap::LAYER_BOTTOM);
}

TEST_F(InMapTest, ATapAfterAGlideStartsFromRest) {
    open();
    drag(sea(), {240, 300}, {30, 30});
    for (int i = 0; i < 3; ++i) map().step();
    const float y = map().layerY();
    // One frame of a still finger: no speed left over from the glide or the earlier drag.
    begin(sea(), {240, 300});
    map().step();
    touch(rt::TouchPhase::Ended, 240, 300);
    map().step();
    EXPECT_FLOAT_EQ(map().layerY(), y);
}

TEST_F(InMapTest, TheCloudFollowsTheScroll) {
    open();
    map().setLayerY(InMap::LAYER_TOP);
    map().step();
    EXPECT_NEAR(map().cloud()->y(), 0, 10.01);
    map().setLayerY(InMap::LAYER_BOTTOM);
    map().step();
    EXPECT_NEAR(map().cloud()->y(), -1111.0 / 1031 * 350, 10.01);
}

TEST_F(InMapTest, QuestIsletsStartTheirQuestsUnlessCleared) {
    clearStages(3);
    data().setQuestData("t1", 1);  // stage 1's time quest is done
    open();
    EXPECT_FALSE(map().island(3)->quest(0)->visible());
    MapObj& island = *map().island(1);
    EXPECT_FALSE(island.badge()->visible());  // cleared: the picture alone, lower and larger
    EXPECT_FLOAT_EQ(island.misImg()->scale(), 1);
    ASSERT_TRUE(island.quest(0)->visible());
    EXPECT_FALSE(island.quest(0)->isPlay());
    EXPECT_TRUE(island.quest(1)->isPlay());

    drag(island.quest(0)->islet(), centre(island.quest(0)->islet()), {});
    EXPECT_FALSE(game().popReady()->visible());

    drag(island.quest(1)->islet(), centre(island.quest(1)->islet()), {});
    EXPECT_TRUE(game().popReady()->visible());
    EXPECT_EQ(data().nowGameMode(), MyDataMgr::MODE_BLOCK);
    EXPECT_EQ(data().nowGameStage(), 1);
}

TEST_F(InMapTest, AFirstClearPopsTheIsletsInAndUnlocksTheNextStage) {
    clearStages(1);
    data().setNewQuest(0);
    open();
    MapObj& cleared = *map().island(0);
    MapObj& next = *map().island(1);
    EXPECT_FLOAT_EQ(cleared.quest(0)->islet()->scaleY(), 0);
    EXPECT_FLOAT_EQ(cleared.quest(1)->button()->scaleY(), 0);
    EXPECT_TRUE(cleared.badge()->visible());
    EXPECT_TRUE(next.lock()->visible());
    EXPECT_TRUE(next.lock()->isPlaying());
    EXPECT_FALSE(next.badge()->visible());
    EXPECT_EQ(data().getNewQuest(), -1);
    EXPECT_EQ(map().lastFullBanner(), 1);  // the mark is gone, so the ad rule applies

    advance(0.3);
    EXPECT_FLOAT_EQ(cleared.quest(0)->islet()->scaleY(), 1);
    advance(0.35);
    EXPECT_FLOAT_EQ(cleared.quest(1)->button()->scaleY(), 1);
    advance(0.5);
    EXPECT_FLOAT_EQ(cleared.misImg()->scale(), 1);
    EXPECT_EQ(next.lock()->currentFrame(), MapObj::LOCK_OPEN_FRAME);
    EXPECT_FALSE(next.lock()->isPlaying());
    EXPECT_TRUE(next.badge()->visible());
    EXPECT_TRUE(next.stageNum()->visible());

    // The next opening shows the cleared stage as it stands, and the ad at the server's odds.
    NavigationEvent::send(game(), "mapToRank");
    NavigationEvent::send(game(), "rankToMap");
    EXPECT_FLOAT_EQ(cleared.quest(0)->islet()->scaleY(), 1);
    EXPECT_FALSE(next.lock()->visible());
    EXPECT_EQ(map().lastFullBanner(), -1);
}

TEST_F(InMapTest, TheLastStagesClearIsShownOnce) {
    clearStages(10);
    data().setNewQuest(9);
    open();
    EXPECT_FLOAT_EQ(map().island(9)->quest(0)->islet()->scaleY(), 0);
    EXPECT_EQ(data().getNewQuest(), -1);
    EXPECT_NE(map().lastFullBanner(), 0);
    advance(1);
    NavigationEvent::send(game(), "mapToRank");
    NavigationEvent::send(game(), "rankToMap");
    EXPECT_FLOAT_EQ(map().island(9)->quest(0)->islet()->scaleY(), 1);
}

TEST_F(InMapTest, RestartOpensTheItemsAtOnceWithThePreviousGame) {
    data().setNowGameMode(MyDataMgr::MODE_TIMEATTACK);
    data().setNowGameStage(2);
    data().setRestartFlag(true);
    open();
    EXPECT_FALSE(data().restartFlag());
    EXPECT_TRUE(game().popReady()->visible());
    EXPECT_EQ(data().nowGameMode(), MyDataMgr::MODE_TIMEATTACK);
    EXPECT_EQ(data().nowGameStage(), 2);
    advance(LobbyScreen::LOW_BTN_TIME);
    EXPECT_FLOAT_EQ(map().button("mapModeBtn")->y(), LobbyScreen::LOW_BTN_HIDDEN_Y);
    EXPECT_FLOAT_EQ(map().button("charShopBtn")->y(), LobbyScreen::LOW_BTN_HIDDEN_Y);
}

}  // namespace
}  // namespace tolka

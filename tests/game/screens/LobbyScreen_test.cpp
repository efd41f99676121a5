#include "game/screens/LobbyScreen.h"

#include <gtest/gtest.h>

#include "game/events/NavigationEvent.h"
#include "game/manager/MyDataMgr.h"
#include "game/objects/LabelBtnObj.h"
#include "game/objects/LowBtnObj.h"
#include "game/screens/InMap.h"
#include "game/screens/InRank.h"
#include "game/screens/Intro.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopReady.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class LobbyScreenTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        game().makeScreen();
        advance(1);
        game().init();
    }
    static MyDataMgr& data() { return MyDataMgr::getInstance(); }
};

TEST_F(LobbyScreenTest, PlayButtonChoosesTheModeAndOpensTheItems) {
    data().setMyStage(10);  // every stage cleared: the last one is offered
    NavigationEvent::send(game(), "introToMap");
    game().inMap()->lowBtn()->playBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_EQ(data().nowGameMode(), MyDataMgr::MODE_MISSION);
    EXPECT_EQ(data().nowGameStage(), 9);
    EXPECT_TRUE(game().popReady()->visible());
    EXPECT_FALSE(game().inMap()->lowBtn()->visible());

    game().hideReady();
    EXPECT_TRUE(game().inMap()->lowBtn()->visible());
    NavigationEvent::send(game(), "mapToRank");
    game().inRank()->lowBtn()->playBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_EQ(data().nowGameMode(), MyDataMgr::MODE_SURVIVAL);
}

TEST_F(LobbyScreenTest, StartGoesThroughTheRequestWhenThereIsOne) {
    NavigationEvent::send(game(), "introToRank");
    game().inRank()->lowBtn()->playBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    int requests = 0;
    game().popReady()->setStartRequest([&requests] { ++requests; });
    game().popReady()->startBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(game().inRank()->visible());

    game().popReady()->setStartRequest(nullptr);
    game().popReady()->startBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_FALSE(game().inRank()->visible());
    EXPECT_FALSE(game().popReady()->visible());
    EXPECT_TRUE(game().inGame()->visible());
}

TEST_F(LobbyScreenTest, RestartOpensTheItemsAtOnceKeepingTheGame) {
    data().setNowGameMode(MyDataMgr::MODE_BLOCK);
    data().setNowGameStage(4);
    data().setRestartFlag(true);
    NavigationEvent::send(game(), "introToMap");
    EXPECT_FALSE(data().restartFlag());
    EXPECT_TRUE(game().popReady()->visible());
    EXPECT_FLOAT_EQ(game().popReady()->scale(), 1);  // not animated
    EXPECT_EQ(data().nowGameMode(), MyDataMgr::MODE_BLOCK);
    EXPECT_EQ(data().nowGameStage(), 4);
}

TEST_F(LobbyScreenTest, ModeButtonAsksFirst) {
    NavigationEvent::send(game(), "introToRank");
    game().inRank()->lowBtn()->modeBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_EQ(PopMsg::getInstance().type(), "gotoMission");
    EXPECT_TRUE(game().inRank()->visible());
    // Leaving the screen stops its buttons.
    NavigationEvent::send(game(), "rankToMap");
    PopMsg::getInstance().pressCancel();
    game().inRank()->lowBtn()->modeBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_FALSE(PopMsg::getInstance().visible());
}

}  // namespace
}  // namespace tolka

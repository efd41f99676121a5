/*
 * Tests the lower buttons that the ranking and map screens share. Navigation events bring a screen
 * up, a button's TRIGGERED event opens a popup or a question, and the scheduler is moved on by the
 * slide time before positions are read. No server answers here, so a request shows only in the
 * client's envelope.
 */
#include "game/screens/LobbyScreen.h"

#include <gtest/gtest.h>

#include "game/events/NavigationEvent.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/InMap.h"
#include "game/screens/InRank.h"
#include "game/ui/PopCharShop.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopReady.h"
#include "runtime/display/Button.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class LobbyScreenTest : public test::GameFixture {
  protected:
    // Gives the work makeScreen schedules a second to run before init.
    void SetUp() override {
        GameFixture::SetUp();
        game().makeScreen();
        advance(1);
        game().init();
    }
    static MyDataMgr& data() { return MyDataMgr::getInstance(); }
    // Fires the button directly, so even one on a hidden screen can be pressed. A name that finds
    // no button fails the test here instead of dereferencing null.
    static void press(rt::Button* button) {
        ASSERT_NE(button, nullptr);
        button->dispatchEventWith(rt::Event::TRIGGERED);
    }
};

TEST_F(LobbyScreenTest, ReadyButtonSlidesTheButtonsAwayAndTheyReturnOnClose) {
    NavigationEvent::send(game(), "introToRank");
    InRank& rank = *game().inRank();
    EXPECT_EQ(data().nowGameMode(), MyDataMgr::MODE_SURVIVAL);
    press(rank.button("readyBtn"));
    EXPECT_TRUE(game().popReady()->visible());
    // Exactly one slide time: the buttons must have arrived by then, not merely be on their way.
    advance(LobbyScreen::LOW_BTN_TIME);
    for (const char* name : {"readyBtn", "rankModeBtn", "charShopBtn"}) {
        EXPECT_FLOAT_EQ(rank.button(name)->y(), LobbyScreen::LOW_BTN_HIDDEN_Y) << name;
    }
    EXPECT_LT(rank.button("mailBtn")->y(), 700);  // mail and invite stay

    game().hideReady();
    advance(LobbyScreen::LOW_BTN_TIME);
    EXPECT_LT(rank.button("readyBtn")->y(), 700);
}

// The start request stays unanswered, so the ranking screen and the ready popup must both remain.
TEST_F(LobbyScreenTest, StartGoesThroughTheStartRequest) {
    NavigationEvent::send(game(), "introToRank");
    press(game().inRank()->button("readyBtn"));
    press(game().popReady()->startBtn());
    // The game is entered only by the server's answer.
    EXPECT_EQ(ConnectMgr::getInstance().envelope()["info"]["flag"], "start");
    EXPECT_TRUE(game().inRank()->visible());
    EXPECT_TRUE(game().popReady()->visible());
}

TEST_F(LobbyScreenTest, ModeButtonsAskFirstAndStopWhenLeft) {
    NavigationEvent::send(game(), "introToRank");
    press(game().inRank()->button("rankModeBtn"));
    EXPECT_EQ(PopMsg::getInstance().type(), "gotoMission");
    PopMsg::getInstance().pressOk();
    EXPECT_TRUE(game().inMap()->visible());
    EXPECT_FALSE(game().inRank()->visible());

    press(game().inMap()->button("mapModeBtn"));
    EXPECT_EQ(PopMsg::getInstance().type(), "gotoSurvival");
    // Closes the question first; otherwise the last check would find this one still open.
    PopMsg::getInstance().pressCancel();
    NavigationEvent::send(game(), "mapToRank");
    // The map has been left, so its button must no longer react even when its event is fired.
    press(game().inMap()->button("mapModeBtn"));
    EXPECT_FALSE(PopMsg::getInstance().visible());
}

// Unlike the ready popup over the ranking screen, the shop also sends mail and invite away.
// Closing it must bring the buttons back in place and working, which the invite press confirms.
TEST_F(LobbyScreenTest, TheShopTakesEveryMapButtonAway) {
    NavigationEvent::send(game(), "introToMap");
    InMap& map = *game().inMap();
    press(map.button("charShopBtn"));
    EXPECT_TRUE(game().popCharShop()->visible());
    advance(LobbyScreen::LOW_BTN_TIME);
    for (const char* name : {"mapModeBtn", "inviteBtn", "mailBtn", "charShopBtn"}) {
        EXPECT_FLOAT_EQ(map.button(name)->y(), LobbyScreen::LOW_BTN_HIDDEN_Y) << name;
    }
    game().hideCharShop();
    advance(LobbyScreen::LOW_BTN_TIME);
    EXPECT_FLOAT_EQ(map.button("mapModeBtn")->y(), 697);

    press(map.button("inviteBtn"));
    EXPECT_TRUE(game().pop("invite")->visible());
}

}  // namespace
}  // namespace tolka

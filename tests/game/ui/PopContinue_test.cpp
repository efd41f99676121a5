/*
 * Tests the offer to continue a mission for rubies: accepting checks the price, sends a purchase
 * and waits for its answer, while declining leads to the result. The server's answer is given by
 * calling afterBuyItem directly.
 */
#include "game/ui/PopContinue.h"

#include <gtest/gtest.h>

#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/InGame.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopResult.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class PopContinueTest : public test::GameFixture {
  protected:
    PopContinue& offer() { return static_cast<PopContinue&>(*game().pop("continue")); }
    InGame& screen() { return static_cast<InGame&>(*game().inGame()); }

    // The mode is set before the screen is initialised, and the override switches all six items
    // off.
    void open() {
        MyDataMgr::getInstance().setNowGameMode(MyDataMgr::MODE_MISSION);
        screen().setItemOverride(std::array<bool, 6>{});
        screen().initialize();
        game().showPop("continue");
    }
};

TEST_F(PopContinueTest, OkNeedsFiveRubiesAndTheServer) {
    open();
    MyDataMgr::getInstance().setRuby(4);
    offer().pressOk();
    EXPECT_EQ(PopMsg::getInstance().type(), "link_rubycharge");
    EXPECT_TRUE(offer().visible());

    MyDataMgr::getInstance().setRuby(5);
    offer().pressOk();
    // The server takes the rubies and answers through afterBuyItem.
    EXPECT_EQ(ConnectMgr::getInstance().envelope()["info"]["flag"], "continue");
    EXPECT_TRUE(ConnectMgr::getInstance().busy());
    // A failed purchase leaves the offer open, so the second answer below can still be given to
    // it.
    offer().afterBuyItem(false);
    EXPECT_EQ(PopMsg::getInstance().type(), "buy_fail");
    EXPECT_TRUE(offer().visible());

    offer().afterBuyItem(true);
    advance(0.35);
    EXPECT_FALSE(offer().visible());
    // Continuing does not resume play at once: the screen first prompts for a removal.
    EXPECT_EQ(screen().prompt(), InGame::PROMPT_REMOVE);
}

TEST_F(PopContinueTest, CancelShowsTheResult) {
    open();
    // Declining needs no rubies and no server; it closes the offer and opens the result popup.
    offer().pressCancel();
    advance(0.35);
    EXPECT_FALSE(offer().visible());
    EXPECT_TRUE(screen().popResult()->visible());
}

}  // namespace
}  // namespace tolka

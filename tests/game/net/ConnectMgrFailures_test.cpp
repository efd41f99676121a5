// The server client when the network fails it: a slow answer, a lost reply, a reply that is not
// what the action reads.
#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/InGame.h"
#include "game/screens/InRank.h"
#include "game/ui/PopLoading.h"
#include "game/ui/PopMsg.h"
#include "tests/game/support/OneShotServer.h"
#include "tests/game/support/RelayServer.h"
#include "tests/game/support/ServerFixture.h"

namespace tolka {
namespace {

using nlohmann::json;

class ConnectMgrFailuresTest : public test::ServerFixture {
  protected:
    void SetUp() override {
        ServerFixture::SetUp();
        relay = std::make_unique<test::RelayServer>(server->port());
        connect().setHosts(relay->url(), relay->url());
        firstLogin("fruitfan");
        ASSERT_FALSE(connect().getCustno().empty());
    }
    void TearDown() override {
        connect().reset();
        relay.reset();
        ServerFixture::TearDown();
    }
    static ConnectMgr& connect() { return ConnectMgr::getInstance(); }
    static MyDataMgr& data() { return MyDataMgr::getInstance(); }
    static PopMsg& msg() { return PopMsg::getInstance(); }
    bool overlayShown() { return game().popLoading()->visible(); }
    // Lets the transfers run for a while without expecting anything of them.
    static void settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until) {
            Main::runtime().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // A survival game started on the server, as the pre-game popup's start does.
    void startSurvival() {
        data().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
        connect().startGame(0);
        ASSERT_TRUE(idle());
        ASSERT_TRUE(game().inGame()->visible());
    }

    std::unique_ptr<test::RelayServer> relay;
};

TEST_F(ConnectMgrFailuresTest, AnAnswerAfterTwelveSecondsIsConnErrAndChangesNothing) {
    NavigationEvent::send(game(), "introToRank");
    data().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
    const int berries = game().getBerryNum();
    const int answered = relay->answered();
    relay->setMode(test::RelayServer::Mode::Hold);
    connect().startGame(0);
    // The server has taken the strawberry; its answer waits.
    ASSERT_TRUE(until([&] { return relay->answered() == answered + 1; }));
    advance(11.9);
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(msg().visible());
    advance(0.1);
    EXPECT_EQ(msg().type(), "conn_err");
    EXPECT_TRUE(msg().visible());
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(connect().busy());

    // The answer comes at 13 s: the abandoned request acts no more.
    advance(1);
    relay->release();
    settle();
    EXPECT_TRUE(game().inRank()->visible());
    EXPECT_FALSE(game().inGame()->visible());
    EXPECT_EQ(game().getBerryNum(), berries);
    EXPECT_EQ(msg().type(), "conn_err");
}

TEST_F(ConnectMgrFailuresTest, ASaveWhoseReplyWasLostIsSentAgainAndAppliedOnce) {
    startSurvival();
    const std::string custno = connect().getCustno();
    const int gold = data().gold();
    relay->setMode(test::RelayServer::Mode::DropReply);
    connect().save(700, 150, false);
    ASSERT_TRUE(idle());
    // The server stored the save, but the client never heard: it offers to save again.
    EXPECT_EQ(msg().type(), "conn_resave");
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(connect().getSaveFlag());
    EXPECT_EQ(data().gold(), gold);
    EXPECT_EQ(server->player(custno)["gold"], gold + 150);

    relay->setMode(test::RelayServer::Mode::Pass);
    const std::string saveId = connect().lastSaveId();
    msg().pressOk();
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(idle());
    EXPECT_EQ(connect().lastSaveId(), saveId);
    EXPECT_TRUE(connect().getSaveFlag());
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(msg().visible());
    // One save, one payment, one weekly score.
    const json stored = server->player(custno);
    EXPECT_EQ(stored["gold"], gold + 150);
    EXPECT_EQ(stored["week_best"], 700);
    EXPECT_EQ(data().gold(), gold + 150);

    // The next game's save is a save of its own.
    startSurvival();
    connect().save(0, 20, false);
    ASSERT_TRUE(idle());
    EXPECT_NE(connect().lastSaveId(), saveId);
    EXPECT_EQ(server->player(custno)["gold"], gold + 170);
}

// A reply from somewhere that is not the game server: each is dropped, never written into the
// record.
TEST_F(ConnectMgrFailuresTest, RepliesOfTheWrongShapeAreNotActedUpon) {
    struct Case {
        const char* what;
        std::string body;
        const char* message;  // what the player is told at once; "" when the time-out tells
    };
    const Case cases[] = {
        {"not JSON", "<html>busy</html>", ""},
        {"a field of the wrong type",
         R"({"info":{"errcode":"TRUE"},"result":{"gold":"lots","ruby":5,"full_time":0,"plus":0}})",
         "conn_err"},
        {"a field missing", R"({"info":{"errcode":"TRUE"},"result":{"gold":10}})", "conn_err"},
        {"no result at all", R"({"info":{"errcode":"TRUE"}})", "conn_err"},
    };
    NavigationEvent::send(game(), "introToRank");
    data().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msg().destroy();
        const int gold = data().gold();
        test::OneShotServer fake(200, c.body);
        connect().setHosts(fake.url(""), fake.url(""));
        connect().startGame(0);
        if (*c.message) {
            ASSERT_TRUE(idle());
        } else {
            settle();
            EXPECT_TRUE(connect().busy());  // not acted upon: the time-out ends it
            advance(12);
        }
        EXPECT_EQ(msg().type(), "conn_err");
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(data().gold(), gold);
        EXPECT_TRUE(game().inRank()->visible());
    }
}

}  // namespace
}  // namespace tolka

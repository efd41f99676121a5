// Purchases against a real server: refusals are never successes, and the totals the server
// holds reach the record either way.
#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/CharMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/InGame.h"
#include "game/screens/InRank.h"
#include "game/ui/PopContinue.h"
#include "game/ui/PopMsg.h"
#include "tests/game/support/ServerFixture.h"

namespace tolka {
namespace {

using nlohmann::json;
using Outcome = ConnectMgr::Outcome;

class ConnectMgrShopTest : public test::ServerFixture {
  protected:
    void SetUp() override {
        ServerFixture::SetUp();
        firstLogin("buyer");
        NavigationEvent::send(game(), "introToRank");
        ASSERT_TRUE(idle());  // the ranking screen asks for its list
    }
    static ConnectMgr& connect() { return ConnectMgr::getInstance(); }
    static MyDataMgr& data() { return MyDataMgr::getInstance(); }
    static PopMsg& msg() { return PopMsg::getInstance(); }
    // The record claims more than the server holds, as a tampered or stale client might.
    static void inflate() {
        data().setGold(99999);
        data().setRuby(999);
    }
    // Runs one request to its end; the outcome its caller was told.
    template <class Send>
    static Outcome run(Send send) {
        Outcome outcome = Outcome::Failed;
        bool told = false;
        send([&](Outcome o) {
            outcome = o;
            told = true;
        });
        EXPECT_TRUE(idle());
        EXPECT_TRUE(told);
        return outcome;
    }
    json stored() const { return server->player(connect().getCustno()); }
};

TEST_F(ConnectMgrShopTest, RefusedPurchasesSayBuyFailAndShowWhatTheServerHolds) {
    // Every item before a game: 4100 gold, more than the 3000 held.
    inflate();
    EXPECT_EQ(run([](auto done) { connect().startGame(4100, done); }), Outcome::Refused);
    EXPECT_EQ(msg().type(), "buy_fail");
    EXPECT_TRUE(game().inRank()->visible());  // no game that was never paid for
    EXPECT_FALSE(game().inGame()->visible());
    EXPECT_EQ(data().gold(), 3000);
    EXPECT_EQ(data().ruby(), 10);
    EXPECT_EQ(stored()["berries"], 10);

    inflate();
    msg().destroy();
    EXPECT_EQ(run([](auto done) { connect().buyCharSlot(1, done); }), Outcome::Refused);
    EXPECT_EQ(msg().type(), "buy_fail");
    EXPECT_EQ(CharMgr::getInstance().getUsedChar(1), CharMgr::SLOT_LOCKED);
    EXPECT_EQ(data().ruby(), 10);

    inflate();
    msg().destroy();
    const std::string levels = CharMgr::getInstance().getSaveStr();
    EXPECT_EQ(run([](auto done) {
                  connect().buyChar(CharDraw{0, 2, 1, "101000000000000000000000"}, done);
              }),
              Outcome::Refused);
    EXPECT_EQ(msg().type(), "buy_fail");
    EXPECT_EQ(CharMgr::getInstance().getSaveStr(), levels);
    EXPECT_EQ(data().gold(), 3000);

    // 10 rubies buy 22 strawberries; then none are left for the next package.
    msg().destroy();
    EXPECT_EQ(run([](auto done) { connect().buyBerry(2, 22, done); }), Outcome::Done);
    EXPECT_EQ(msg().type(), "end_charge");
    EXPECT_EQ(data().ruby(), 0);
    EXPECT_EQ(data().berryPlus(), 22);
    msg().destroy();
    inflate();
    EXPECT_EQ(run([](auto done) { connect().buyBerry(1, 10, done); }), Outcome::Refused);
    EXPECT_EQ(msg().type(), "buy_fail");
    EXPECT_EQ(data().ruby(), 0);
    EXPECT_EQ(data().berryPlus(), 22);

    // The continue's answer reaches the popup, which says "buy_fail" and stays.
    msg().destroy();
    inflate();
    auto& offer = static_cast<PopContinue&>(*game().pop("continue"));
    game().showPop("continue");
    connect().continueItem(offer);
    ASSERT_TRUE(idle());
    EXPECT_EQ(msg().type(), "buy_fail");
    EXPECT_TRUE(offer.visible());
    EXPECT_EQ(data().ruby(), 0);

    // A refused exchange: the warning and "err_charge".
    msg().destroy();
    takeSounds();
    EXPECT_EQ(run([](auto done) { connect().connCharge("gold", 1, done); }), Outcome::Refused);
    EXPECT_EQ(msg().type(), "err_charge");
    EXPECT_EQ(takeSounds().front(), "c2");
    EXPECT_EQ(stored()["gold"], 3000);
    EXPECT_EQ(stored()["ruby"], 0);
}

TEST_F(ConnectMgrShopTest, TheEnvelopeKeepsAddedFieldsUntilAGoldExchangeEmptiesIt) {
    const json& envelope = connect().envelope();
    // The version check set pub and gid; they travel with every request since.
    EXPECT_EQ(envelope["info"]["pub"], "ZAD");
    EXPECT_EQ(envelope["info"]["gid"], "M0084");
    EXPECT_EQ(envelope["info"]["flag"], "rank_week");
    EXPECT_EQ(envelope["value"], (json{{"sidx", 0}, {"lcnt", 100}}));

    data().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
    connect().startGame(0);
    ASSERT_TRUE(idle());
    ASSERT_TRUE(game().inGame()->visible());
    // An added action: the start's fields go out again beside the purchase's, and the server
    // takes them.
    EXPECT_EQ(run([](auto done) { connect().connCharge("gold", 1, done); }), Outcome::Done);
    EXPECT_EQ(msg().type(), "end_charge");
    EXPECT_EQ(data().gold(), 8000);
    EXPECT_EQ(data().ruby(), 0);
    EXPECT_EQ(envelope, (json{{"info", json::object()}, {"value", json::object()}}));

    msg().destroy();
    connect().getRankData("week", 0, 100);
    EXPECT_EQ(envelope["info"].size(), 3u);  // flag, ucode and token; no pub, no gid
    EXPECT_EQ(envelope["info"]["flag"], "rank_week");
    EXPECT_EQ(envelope["value"], (json{{"sidx", 0}, {"lcnt", 100}}));
    ASSERT_TRUE(idle());
    EXPECT_FALSE(msg().visible());

    // The characters in use go to the server as they are.
    CharMgr::getInstance().setUsedChar(0, CharMgr::SLOT_EMPTY);
    connect().saveUsedChar();
    ASSERT_TRUE(idle());
    EXPECT_EQ(stored()["slot0"], CharMgr::SLOT_EMPTY);
    EXPECT_EQ(stored()["slot1"], CharMgr::SLOT_LOCKED);

    // The ruby refresh has an envelope of its own.
    connect().updateRuby();
    EXPECT_EQ(envelope["info"]["flag"], "usedchar");
    data().setRuby(77);
    ASSERT_TRUE(test::ServerFixture::until([] { return MyDataMgr::getInstance().ruby() == 0; }));
}

}  // namespace
}  // namespace tolka

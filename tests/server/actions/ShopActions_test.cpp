/*
 * Checks the actions that spend strawberries, gold and rubies or change what a player owns, such
 * as start, berry, charge and buychar. Each test creates a player, sets balances or strawberries
 * straight in the store where needed, sends requests through the client helper, and compares the
 * replies with expected values and often with the account or ledger read back. Expected numbers
 * carry over from one request to the next, so the order of calls inside a test matters.
 */
#include "server/actions/ShopActions.h"

#include <gtest/gtest.h>

#include "tests/rules/StrawberryCases.h"
#include "tests/server/support/ActionFixture.h"
#include "tests/server/support/ReplyShape.h"

namespace tolka::server::test {
namespace {

// The strawberry numbers here follow one rule: berryFullTime is the moment the stock of ten is
// full again, at 360 seconds for each missing strawberry, and berryPlus counts bonus ones on top.
// A full time of now + 6 * 360 means six are missing and four held; now + 3600 means none is held.
class ShopActionsTest : public ActionFixture {
  protected:
    // The request claims a full stock and no bonus whatever the account holds, so the full_time
    // and plus in the reply must come from the stored values. It goes through call because some
    // tests read the error code of a refusal.
    nlohmann::json start(const GameClient& player, int playType = 0, int64_t price = 0) {
        return player.call(
            "start",
            {{"play_type", playType}, {"full_time", now}, {"plus", 0}, {"item_price", price}});
    }
    // Writes both fields directly, so a test can begin at any stock without playing down to it.
    // The account pointer is used unchecked, so the player must already exist.
    void setBerries(const GameClient& player, int64_t fullTime, int64_t plus) {
        store().write([&](StoreTx& tx) {
            auto a = tx.lockAccount(player.id());
            a->berryFullTime = fullTime;
            a->berryPlus = plus;
            tx.updateAccount(*a);
        });
    }
};

// A new player has 3000 gold, 10 rubies and a full stock, so the price of 900 + 700 leaves 1400.
// The second start has no price and only moves the clock by another 360.
TEST_P(ShopActionsTest, StartSpendsAStrawberryAndTheItemsGold) {
    auto player = newPlayer();
    auto reply = start(player, 0, 900 + 700);
    ASSERT_EQ(reply["info"]["errcode"], "TRUE");
    EXPECT_EQ(reply["result"]["gold"], 3000 - 1600);
    EXPECT_EQ(reply["result"]["ruby"], 10);
    EXPECT_EQ(reply["result"]["full_time"], now + 360);  // ten held: the clock starts
    EXPECT_EQ(reply["result"]["plus"], 0);
    auto second = start(player);
    EXPECT_EQ(second["result"]["full_time"], now + 720);

    // Rows come newest first. The front row is still the 1600 of the first start, so a start
    // without a price writes no row.
    auto rows = ledger(player);
    ASSERT_EQ(rows.front().reason, "start");
    EXPECT_EQ(rows.front().change, -1600);
    EXPECT_EQ(rows.front().balance, 1400);
}

TEST_P(ShopActionsTest, StartSpendsABonusStrawberryFirst) {
    auto player = newPlayer();
    setBerries(player, now + 1000, 2);
    // Holding a bonus counts as a full stock: the stored now + 1000 gives way to now, and one of
    // the two bonus strawberries is taken.
    auto result = start(player)["result"];
    EXPECT_EQ(result["plus"], 1);
    EXPECT_EQ(result["full_time"], now);
}

// The same records the client's tests run through its top bar and its start request.
TEST_P(ShopActionsTest, StartChargesTheStrawberriesTheClientCounts) {
    auto player = newPlayer();
    // One player serves the whole table. setBerries overwrites both fields in each pass, so no
    // case inherits the strawberries the previous one left.
    for (const tolka::test::StrawberryCase& c : tolka::test::STRAWBERRY_CASES) {
        SCOPED_TRACE(c.what);
        setBerries(player, now + c.toFull, c.plus);
        auto reply = start(player);
        if (c.count == 0) {
            EXPECT_EQ(reply["info"]["errcode"], "E_BERRY");
            continue;
        }
        ASSERT_EQ(reply["info"]["errcode"], "TRUE");
        EXPECT_EQ(reply["result"]["full_time"], now + c.toFullAfterStart);
        EXPECT_EQ(reply["result"]["plus"], c.plusAfterStart);
    }
}

TEST_P(ShopActionsTest, StartRefusalsChangeNothing) {
    auto player = newPlayer();
    // A price no selection has; more gold than held; no strawberry left.
    EXPECT_EQ(start(player, 0, 123)["info"]["errcode"], "E_PARAM");
    setBalances(player, 500, 0);
    auto poor = start(player, 1, 900);
    EXPECT_EQ(poor["info"]["errcode"], "E9990");
    EXPECT_EQ(poor["result"]["gold"], 500);
    setBerries(player, now + 3600, 0);
    auto empty = start(player);
    EXPECT_EQ(empty["info"]["errcode"], "E_BERRY");
    EXPECT_EQ(empty["result"]["full_time"], now + 3600);
    // A play type of -1 is what an account has before its first start. Finding it here shows that
    // the start with play type 1 stored nothing before it failed on the gold.
    auto a = account(player);
    EXPECT_EQ(a.gold, 500);
    EXPECT_EQ(a.berryFullTime, now + 3600);
    EXPECT_EQ(a.playType, -1);
}

TEST_P(ShopActionsTest, ContinueCostsFiveRubies) {
    auto player = newPlayer();
    setBalances(player, 0, 9);
    // 9 - 5 leaves 4, one ruby short of a second continue; the refusal still reports the balance.
    EXPECT_EQ(player.ok("continue")["ruby"], 4);
    auto refused = player.call("continue");
    EXPECT_EQ(refused["info"]["errcode"], "E9990");
    EXPECT_EQ(refused["result"]["ruby"], 4);
}

TEST_P(ShopActionsTest, StrawberryPackagesFillTheStockThenAddBonus) {
    auto player = newPlayer();
    setBalances(player, 0, 29);
    setBerries(player, now + 6 * 360, 0);  // 4 held
    // B1 costs five rubies and adds ten strawberries: six fill the stock, which brings full_time
    // back to now, and the other four become bonus.
    auto result = player.ok("berry", {{"value", "B1"}, {"full_time", now}, {"plus", 4}});
    EXPECT_EQ(result["ruby"], 24);
    EXPECT_EQ(result["full_time"], now);
    EXPECT_EQ(result["plus"], 4);  // 14 in all
    // B2 costs ten rubies, 24 - 10 = 14. The stock is already full, so its 22 strawberries all go
    // to the bonus, 4 + 22 = 26.
    EXPECT_EQ(player.ok("berry", {{"value", "B2"}, {"full_time", now}, {"plus", 22}})["plus"], 26);
    EXPECT_EQ(player.call("berry",
                          {{"value", "B3"}, {"full_time", now}, {"plus", 72}})["info"]["errcode"],
              "E9990");
    EXPECT_EQ(
        player.call("berry", {{"value", "B7"}, {"full_time", now}, {"plus", 0}})["info"]["errcode"],
        "E_PARAM");
    EXPECT_EQ(account(player).ruby, 14);
}

TEST_P(ShopActionsTest, GoldExchangeUsesThePackagesAndTheRefusalCodes) {
    auto player = newPlayer();
    setBalances(player, 0, 29);
    // Counted after setBalances, so the later comparison covers only what the refused exchange
    // did.
    const auto rowsBefore = ledger(player).size();
    EXPECT_EQ(player.call("charge", {{"cflag", "RTG"}, {"value", "G2"}})["info"]["errcode"],
              "E9990");
    // Refused for want of rubies: no gold granted, nothing written to the ledger.
    EXPECT_EQ(account(player).gold, 0);
    EXPECT_EQ(ledger(player).size(), rowsBefore);
    // G1 costs ten rubies, 29 - 10 = 19, and gives 5000 gold.
    auto result = player.ok("charge", {{"cflag", "RTG"}, {"value", "G1"}});
    EXPECT_EQ(result["ruby"], 19);
    EXPECT_EQ(result["gold"], 5000);
    // An unknown flag, an unknown package and a strawberry package offered for gold. Here bad
    // input gets E9999, where start and berry answer E_PARAM.
    for (const auto& bad : {nlohmann::json{{"cflag", "XXX"}, {"value", "G1"}},
                            nlohmann::json{{"cflag", "RTG"}, {"value", "G0"}},
                            nlohmann::json{{"cflag", "RTG"}, {"value", "B1"}}})
        EXPECT_EQ(player.call("charge", bad)["info"]["errcode"], "E9999") << bad;
    // One ledger row for each currency of the exchange.
    auto rows = ledger(player);
    EXPECT_EQ(rows[0].reason, "charge");
    EXPECT_EQ(rows[1].reason, "charge");
    EXPECT_EQ(player.ok("rubyinfo")["ruby"], 19);
}

TEST_P(ShopActionsTest, SecondSlotOpensOnceForFiftyRubies) {
    auto player = newPlayer();
    EXPECT_EQ(player.call("buyslot", {{"slot", 1}})["info"]["errcode"], "E9990");
    // 120 rubies pay for the slot once and leave 70, enough for a second purchase, so the later
    // E_STATE is about the slot being open already and not about money.
    setBalances(player, 0, 120);
    auto result = player.ok("buyslot", {{"slot", 1}});
    EXPECT_EQ(result["ruby"], 70);
    EXPECT_EQ(result["slot"], 1);
    EXPECT_EQ(player.ok("load")["slot1"], -1);
    EXPECT_EQ(player.call("buyslot", {{"slot", 1}})["info"]["errcode"], "E_STATE");
    EXPECT_EQ(account(player).ruby, 70);
}

TEST_P(ShopActionsTest, DrawsChargeTheirPriceAndRaiseTheLevelOnTheServer) {
    auto player = newPlayer();
    // The level string has one digit per entry, and a new player has only entry 0, at level 1. The
    // normal draw costs 5000 gold and the premium one all 20 rubies; both hit entry 1, whose digit
    // goes from 0 to 1 to 2.
    setBalances(player, 10000, 20);
    // A normal draw of entry 1 (grade 1); the client's proposed string is not believed.
    auto normal = player.ok(
        "buychar", {{"flag", 0}, {"act", 0}, {"char", 1}, {"clv", "555555555555555555555555"}});
    EXPECT_EQ(normal["gold"], 5000);
    EXPECT_EQ(normal["char_level"], "110000000000000000000000");
    auto premium = player.ok("buychar", {{"flag", 1}, {"act", 1}, {"char", 1}, {"clv", ""}});
    EXPECT_EQ(premium["ruby"], 0);
    EXPECT_EQ(premium["char_level"], "120000000000000000000000");
    // A grade the draw cannot give, and no money left.
    EXPECT_EQ(player.call("buychar",
                          {{"flag", 0}, {"act", 0}, {"char", 2}, {"clv", ""}})["info"]["errcode"],
              "E_PARAM");
    // No rubies are left, yet entry 0 gets E_PARAM and not E9990, so the entry is checked before
    // the balance. Entry 2 passes that check and then fails on the money.
    EXPECT_EQ(player.call("buychar",
                          {{"flag", 1}, {"act", 0}, {"char", 0}, {"clv", ""}})["info"]["errcode"],
              "E_PARAM");
    EXPECT_EQ(player.call("buychar",
                          {{"flag", 1}, {"act", 0}, {"char", 2}, {"clv", ""}})["info"]["errcode"],
              "E9990");
    EXPECT_EQ(player.ok("load")["char_level"], "120000000000000000000000");
}

TEST_P(ShopActionsTest, EquippingNeedsOwnedCharactersAndAnOpenSlot) {
    auto player = newPlayer();
    player.ok("usedchar", {{"used0", -1}, {"used1", -2}});
    EXPECT_EQ(player.ok("load")["slot0"], -1);
    // In turn: an entry not owned, a second slot given a value while it is closed, -2 for the
    // first slot, entry 0 in both slots, and 24, one past the last of the 24 entries.
    struct Case {
        int used0, used1;
    } refused[] = {{1, -2}, {0, -1}, {-2, -2}, {0, 0}, {24, -2}};
    for (const auto& c : refused)
        EXPECT_NE(
            player.call("usedchar", {{"used0", c.used0}, {"used1", c.used1}})["info"]["errcode"],
            "TRUE")
            << c.used0 << "," << c.used1;
    player.ok("usedchar", {{"used0", 0}, {"used1", -2}});
    EXPECT_EQ(player.ok("load")["slot0"], 0);
}

TEST_P(ShopActionsTest, StrawberryReceiptSwitch) {
    auto player = newPlayer();
    player.ok("onoff_berry", {{"value", "N"}});
    EXPECT_EQ(account(player).berryAccept, "N");
    EXPECT_EQ(player.call("onoff_berry", {{"value", "maybe"}})["info"]["errcode"], "E_PARAM");
    EXPECT_EQ(account(player).berryAccept, "N");
}

// Each request as the client builds it (the "added" ones keep the previous request's fields
// beside their own) and every reply member the client reads.
TEST_P(ShopActionsTest, RepliesHoldWhatTheClientReads) {
    auto player = newPlayer();
    setBalances(player, 100000, 1000);
    const ReadField code{"/info/errcode", Reads::Text};
    const ReadField gold{"/result/gold", Reads::Int};
    const ReadField ruby{"/result/ruby", Reads::Int};
    const ReadField fullTime{"/result/full_time", Reads::Int};
    const ReadField plus{"/result/plus", Reads::Int};
    // The cases share one player and run in order, each on the balances left by the ones before;
    // 100000 gold and 1000 rubies cover them all. An empty {} as value is JSON null, not an empty
    // object.
    struct Case {
        std::string flag;
        nlohmann::json value;
        std::vector<ReadField> reads;
    } cases[] = {
        {"start",
         {{"play_type", 0}, {"full_time", now + 360}, {"plus", 0}, {"item_price", 0}, {"slot", 1}},
         {gold, ruby, fullTime, plus}},
        {"continue", {}, {code, gold, ruby}},
        {"berry",
         {{"value", "B2"}, {"full_time", now}, {"plus", 21}, {"play_type", 0}},
         {ruby, fullTime, plus}},
        {"buyslot", {{"slot", 1}, {"value", "B2"}}, {code, ruby, {"/result/slot", Reads::Int}}},
        {"buychar",
         {{"flag", 1}, {"act", 0}, {"char", 2}, {"clv", "101000000000000000000000"}},
         {code, gold, ruby, {"/result/char_level", Reads::Text}}},
        {"charge", {{"cflag", "RTG"}, {"value", "G3"}, {"used0", 0}}, {code, ruby, gold}},
        {"rubyinfo", {}, {ruby}},
    };
    for (const auto& c : cases) {
        auto reply = player.call(c.flag, c.value);
        EXPECT_EQ(reply["info"]["errcode"], "TRUE") << c.flag << " " << reply;
        expectClientReads(reply, c.reads);
    }
    // The slot the reply names is the one that opened, and the level string has 24 digits.
    EXPECT_EQ(account(player).slot1, -1);
    EXPECT_EQ(account(player).charLevel, "101000000000000000000000");
}

// TEST_P only defines the test bodies; this line supplies the parameters they run with.
INSTANTIATE_ON_BOTH_STORES(ShopActionsTest);

}  // namespace
}  // namespace tolka::server::test

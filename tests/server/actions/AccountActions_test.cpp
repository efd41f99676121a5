/*
 * Drives login, reset, profile updates, saves and loads through the dispatcher, then checks
 * replies, error codes and stored rows. A login creates or finds the account of a device id and
 * leaves the client holding the customer number and token its later calls use. Requests built by
 * hand serve where a test needs a malformed value or a chosen remote address. Time comes from the
 * fixture's now, so a test can move an hour ahead without waiting. The bodies run once per store,
 * because SQLite and PostgreSQL differ in details such as id sequences and NUL handling.
 */
#include "server/actions/AccountActions.h"

#include <gtest/gtest.h>

#include "server/util/CustomerNumber.h"
#include "tests/server/support/ActionFixture.h"
#include "tests/server/support/ReplyShape.h"

namespace tolka::server::test {
namespace {

class AccountActionsTest : public ActionFixture {
  protected:
    Settings settings() const override {
        Settings s;
        s.limits.trustedAddresses = {"10.0.0.9"};
        // Small enough for the pacing test to reach: three new accounts pass and the fourth is
        // refused.
        s.limits.accountsPerHourPerAddress = 3;
        return s;
    }
    // Sends a bare login with no customer number or token, and returns the raw reply so that
    // refusals can be inspected. The address matters only to tests of pacing.
    nlohmann::json ustate(const std::string& device, const std::string& address = "") {
        nlohmann::json envelope = {{"info", {{"flag", "ustate"}, {"ucode", ""}}},
                                   {"value", {{"id", device}, {"nick", "n"}}}};
        ActionContext context;
        context.now = now;
        context.remoteAddress = address;
        return dispatch(*dispatcher, envelope, context);
    }
    // The next account the database numbers gets this id.
    void nextAccountId(int64_t id) {
        // Both statements store the last id used, hence id - 1: SQLite adds one to seq, and setval
        // with two arguments marks its value as already taken.
        testStore().connect()->query(
            GetParam() == "sqlite" ? "UPDATE sqlite_sequence SET seq = ? WHERE name = 'accounts'"
                                   : "SELECT setval(pg_get_serial_sequence('accounts', 'id'), ?)",
            {id - 1});
    }
};

TEST_P(AccountActionsTest, FirstLoginMakesANumberedAccountWithStartingValues) {
    GameClient player(*dispatcher, now);
    auto reply = player.login("device-a", "fruitfan");
    EXPECT_EQ(reply["result"]["user_state"], 0);
    EXPECT_EQ(player.custno().size(), 9u);
    EXPECT_EQ(player.token().size(), 64u);

    auto load = player.ok("load");
    EXPECT_EQ(load["level"], 1);
    EXPECT_EQ(load["exp"], 0);
    EXPECT_EQ(load["gold"], 3000);
    EXPECT_EQ(load["ruby"], 10);
    EXPECT_EQ(load["plus"], 0);
    EXPECT_EQ(load["slot0"], 0);
    EXPECT_EQ(load["slot1"], -2);
    EXPECT_EQ(load["char_level"], "100000000000000000000000");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(load["stage" + std::to_string(i)], 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(load["item" + std::to_string(i)], 0);
    EXPECT_EQ(load["suvstage"], 0);
    // An account without quests gets an empty array, not null or an absent field.
    EXPECT_EQ(load["quest"], nlohmann::json::array());
    EXPECT_EQ(load["mobile"], "");

    // The starting gift is in the ledger.
    auto rows = ledger(player);
    // Two balances start above zero, 3000 gold and 10 ruby, and the ledger holds two rows.
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) EXPECT_EQ(row.reason, "new account");
}

TEST_P(AccountActionsTest, TheSameDeviceFindsItsAccountAndGetsANewToken) {
    GameClient first(*dispatcher, now);
    first.login("device-a", "first");
    // A second client with the same device id stands for a later login; the first keeps its old
    // token, so the two can be compared.
    GameClient again(*dispatcher, now);
    auto reply = again.login("device-a", "renamed");
    EXPECT_EQ(reply["result"]["user_state"], 1);
    EXPECT_EQ(again.custno(), first.custno());
    EXPECT_NE(again.token(), first.token());
    EXPECT_EQ(account(again).nick, "renamed");
    // Only the newest token works.
    EXPECT_EQ(first.call("load")["info"]["errcode"], "E_AUTH");
    EXPECT_EQ(again.call("load")["info"]["errcode"], "TRUE");

    GameClient other(*dispatcher, now);
    other.login("device-b", "other");
    EXPECT_NE(other.custno(), first.custno());
}

TEST_P(AccountActionsTest, ResetStartsOverButNeverRaisesCurrencies) {
    auto player = newPlayer();
    player.ok("start", {{"play_type", 0}, {"full_time", now}, {"plus", 0}, {"item_price", 0}});
    // Gives the account progress, so that the starting values read after init prove a reset.
    player.ok("save", {{"rid", "r1"},
                       {"level", 2},
                       {"exp", 50},
                       {"gold", 500},
                       {"dayscore", 1200},
                       {"stage", "suvstage"}});
    // One balance lies below its starting value and one above. The reset keeps the smaller of the
    // two: min(100, 3000) is 100 gold, min(40, 10) is 10 ruby.
    setBalances(player, 100, 40);
    player.ok("init", {{"id", "device-1"}, {"nick", "again"}});

    auto load = player.ok("load");
    EXPECT_EQ(load["level"], 1);
    EXPECT_EQ(load["exp"], 0);
    EXPECT_EQ(load["suvstage"], 0);
    EXPECT_EQ(load["gold"], 100);  // below the starting 3000: kept, not raised
    EXPECT_EQ(load["ruby"], 10);   // above the starting 10: back to it
    EXPECT_EQ(load["full_time"], 0);
    EXPECT_EQ(account(player).nick, "again");
    // The reset is written after the account's opening entries yet read from the front, so the
    // newest entry comes first.
    EXPECT_EQ(ledger(player).front().reason, "reset");
}

TEST_P(AccountActionsTest, UserUpdateKeepsTheLastTenDigitsOfThePhoneNumber) {
    auto player = newPlayer();
    // Without punctuation this is 821012345678, twelve digits; keeping the last ten drops the
    // country code 82.
    player.ok("userupdt", {{"mobile", "+82 10-1234-5678"}, {"nick", "newname"}});
    EXPECT_EQ(player.ok("load")["mobile"], "1012345678");
    EXPECT_EQ(account(player).nick, "newname");
    // An empty number leaves the stored one in place instead of clearing it.
    player.ok("userupdt", {{"mobile", ""}, {"nick", "newname"}});
    EXPECT_EQ(player.ok("load")["mobile"], "1012345678");
}

TEST_P(AccountActionsTest, BadNicknamesAndDeviceIdsAreRefused) {
    GameClient player(*dispatcher, now);
    // An empty nickname, a line break in one, then a device id that is empty, a number or absent.
    for (const auto& value :
         {nlohmann::json{{"id", "d"}, {"nick", ""}}, nlohmann::json{{"id", "d"}, {"nick", "a\nb"}},
          nlohmann::json{{"id", ""}, {"nick", "n"}}, nlohmann::json{{"id", 5}, {"nick", "n"}},
          nlohmann::json{{"nick", "n"}}}) {
        nlohmann::json envelope = {{"info", {{"flag", "ustate"}, {"ucode", ""}}}, {"value", value}};
        ActionContext context;
        context.now = now;
        EXPECT_EQ(dispatch(*dispatcher, envelope, context)["info"]["errcode"], "E_PARAM") << value;
    }
    // A refusal must also leave no account behind, which the error code alone would not show.
    store().read([](StoreTx& tx) { EXPECT_TRUE(tx.allAccountIds().empty()); });
}

// Takes the value by copy, so one save template can be sent under several ids.
nlohmann::json withRid(nlohmann::json value, const std::string& rid) {
    value["rid"] = rid;
    return value;
}

// PostgreSQL ends text at a NUL where SQLite keeps it: "victim-device\0x" must not reach the
// account of "victim-device", nor two save ids differing after a NUL count as one.
TEST_P(AccountActionsTest, ControlCharactersAreRefusedInEveryTextField) {
    auto victim = newPlayer("victim");
    std::string device = account(victim).deviceId;
    victim.ok("start", {{"play_type", 0}, {"full_time", now}, {"plus", 0}, {"item_price", 0}});
    nlohmann::json save = {{"level", 1}, {"exp", 10}, {"gold", 5}, {"dayscore", 0}};
    struct Case {
        std::string flag;
        nlohmann::json value;
    };
    // The explicit length is needed: built from the literal alone, the string would end at the NUL
    // and be empty.
    const std::string nul("\0", 1);
    // Besides NUL, the cases hold an escape character and U+0085, a control character that UTF-8
    // writes in two bytes, so a check of single bytes below 0x20 would miss it.
    for (const auto& c : std::vector<Case>{
             {"ustate", {{"id", device + nul + "x"}, {"nick", "thief"}}},
             {"ustate", {{"id", "fresh"}, {"nick", "a" + nul}}},
             {"ustate", {{"id", "fresh\x1b[2J"}, {"nick", "n"}}},
             {"userupdt", {{"mobile", "010" + nul}, {"nick", "n"}}},
             {"userupdt", {{"mobile", "0101234567"}, {"nick", "c1\xc2\x85"}}},
             {"save", withRid(save, "r" + nul + "a")},
             {"friend_list", {{"friend", {"0101234567", "010" + nul + "1234567"}}}},
         }) {
        nlohmann::json reply;
        // A login carries no session, so its envelope is built by hand; the other flags go through
        // the victim's own session, and friend_list has its own endpoint.
        if (c.flag == "ustate") {
            nlohmann::json envelope = {{"info", {{"flag", "ustate"}, {"ucode", ""}}},
                                       {"value", c.value}};
            ActionContext context;
            context.now = now;
            reply = dispatch(*dispatcher, envelope, context);
        } else {
            reply = victim.call(c.flag, c.value,
                                c.flag == "friend_list" ? Endpoint::FriendList : Endpoint::Action);
        }
        EXPECT_EQ(reply["info"]["errcode"], "E_PARAM") << c.flag << " " << c.value;
    }
    // The victim's session and record are untouched, and its game can still be saved.
    EXPECT_EQ(account(victim).nick, "victim");
    // 3000 starting gold plus 5 gives 3005, so the refused save added nothing, and its id did not
    // use up "r".
    EXPECT_EQ(victim.ok("save", withRid(save, "r"))["gold"], 3005);
    store().read([](StoreTx& tx) { EXPECT_EQ(tx.allAccountIds().size(), 1u); });
}

TEST_P(AccountActionsTest, CustomerNumbersStopAtNineDigits) {
    // SQLite has a sequence row for a table only after its first insert; without this account the
    // UPDATE below would change nothing.
    newPlayer();
    nextAccountId(CustomerNumber::kMaxId);
    auto last = ustate("device-last");
    ASSERT_EQ(last["info"]["errcode"], "TRUE");
    EXPECT_EQ(last["info"]["ucode"], "999999999");
    auto refused = ustate("device-one-too-many");
    EXPECT_EQ(refused["info"]["errcode"], "E_LIMIT");
    // The refusal gives out no customer number, and the rows read next show that the account was
    // not kept.
    EXPECT_FALSE(refused["info"].contains("ucode"));
    store().read([](StoreTx& tx) {
        EXPECT_EQ(tx.allAccountIds().size(), 2u);
        EXPECT_FALSE(tx.accountByDevice("device-one-too-many"));
    });
    // The last number works like any other.
    nlohmann::json load = {
        {"info", {{"flag", "load"}, {"ucode", "999999999"}, {"token", last["info"]["token"]}}}};
    ActionContext context;
    context.now = now;
    EXPECT_EQ(dispatch(*dispatcher, load, context)["info"]["errcode"], "TRUE");
}

TEST_P(AccountActionsTest, NewAccountsArePacedPerAddressButLoginsAreNot) {
    // These three use up the address's allowance for the hour.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ustate("a" + std::to_string(i), "203.0.113.5")["info"]["errcode"], "TRUE");
    EXPECT_EQ(ustate("a3", "203.0.113.5")["info"]["errcode"], "E_LIMIT");
    EXPECT_EQ(ustate("a0", "203.0.113.5")["info"]["errcode"], "TRUE");  // an existing device
    // The count is kept by address, so a neighbour of the refused one can still create accounts.
    EXPECT_EQ(ustate("b0", "203.0.113.6")["info"]["errcode"], "TRUE");
    // One IPv6 subscriber holds a whole /64.
    for (int i = 0; i < 3; ++i)
        ustate("v" + std::to_string(i), "2001:db8:1:2::" + std::to_string(i + 1));
    // Shares its first four groups, 2001:db8:1:2, with the three above and so counts with them;
    // the next address differs in the fourth group and starts its own count.
    EXPECT_EQ(ustate("v3", "2001:db8:1:2:ffff::9")["info"]["errcode"], "E_LIMIT");
    EXPECT_EQ(ustate("v4", "2001:db8:1:3::1")["info"]["errcode"], "TRUE");
    // A trusted address (the operator's proxy or tools) is not paced; an hour later nobody is.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ustate("t" + std::to_string(i), "10.0.0.9")["info"]["errcode"], "TRUE");
    // ustate hands now to the dispatcher, so this alone ends the hour, and the device refused
    // earlier gets its account.
    now += 3600;
    EXPECT_EQ(ustate("a3", "203.0.113.5")["info"]["errcode"], "TRUE");
}

// The first login, the load with a cleared stage and quest, and the save, read the way the
// client reads them.
TEST_P(AccountActionsTest, RepliesHoldWhatTheClientReads) {
    GameClient player(*dispatcher, now);
    expectClientReads(player.login("device-shape", "fruitfan"),
                      {{"/result/user_state", Reads::Int}, {"/info/ucode", Reads::Text}});
    // Plays one round, a start and then its save. The save id comes from the play type, so the two
    // rounds do not pass for one repeated save, and the given fields override the defaults, as
    // dayscore 700 replaces 0.
    auto play = [&](int playType, nlohmann::json fields) {
        player.ok("start",
                  {{"play_type", playType}, {"full_time", now}, {"plus", 0}, {"item_price", 0}});
        nlohmann::json value = {{"rid", "r" + std::to_string(playType)},
                                {"level", 1},
                                {"exp", 40},
                                {"gold", 10},
                                {"dayscore", 0}};
        value.update(fields);
        return player.call("save", value);
    };
    play(1, {{"dayscore", 700}, {"stage", "stage0"}, {"nowstage", 0}});
    expectClientReads(play(2, {{"qtype", "t0"}, {"ctime", now}}),
                      {{"/result/gold", Reads::Int}, {"/result/ruby", Reads::Int}});

    // Paths are JSON pointers into the reply; quest/0 exists only because the second round saved a
    // quest.
    std::vector<ReadField> reads;
    for (const char* field : {"level", "exp", "gold", "ruby", "full_time", "plus", "slot0", "slot1",
                              "suvstage", "quest/0/play_date"})
        reads.push_back({"/result/" + std::string(field), Reads::Int});
    for (int i = 0; i < 10; ++i) reads.push_back({"/result/stage" + std::to_string(i), Reads::Int});
    for (int i = 0; i < 8; ++i) reads.push_back({"/result/item" + std::to_string(i), Reads::Int});
    for (const char* field : {"char_level", "mobile", "quest/0/type"})
        reads.push_back({"/result/" + std::string(field), Reads::Text});
    auto load = player.call("load");
    expectClientReads(load, reads);
    // Both saves sent level 1 with 40 experience, so the level read here follows from the total,
    // 40 + 40 = 80, and not from what the client sent.
    EXPECT_EQ(load["result"]["level"], 3);  // 80 experience by the curve
    EXPECT_EQ(load["result"]["stage0"], 700);
    EXPECT_EQ(load["result"]["quest"][0]["type"], "t0");
    EXPECT_EQ(load["result"]["quest"][0]["play_date"], now);
}

// Supplies the store parameter that GetParam returns; the TEST_P bodies above do not run without
// an instantiation.
INSTANTIATE_ON_BOTH_STORES(AccountActionsTest);

}  // namespace
}  // namespace tolka::server::test

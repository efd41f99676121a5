/*
 * Sends requests through the action dispatcher and checks the replies and the stored accounts that
 * result. A body has to be readable JSON, name a flag known at the context's endpoint and, for
 * account actions, carry a matching number and token before its fields are judged; the first tests
 * stop requests at these steps. The later ones go past the login check and compare reply totals
 * with the store. AccountChangeTest swaps the fixture's dispatcher for one with two added actions,
 * so that its test can choose how an action ends. The tests run on both stores and share the
 * fixture's clock, now.
 */
#include "server/actions/ActionDispatcher.h"

#include <gtest/gtest.h>

#include "server/actions/Wallet.h"
#include "tests/server/support/ActionFixture.h"
#include "tests/server/support/ReplyShape.h"

namespace tolka::server::test {
namespace {

class ActionDispatcherTest : public ActionFixture {};

// The table moves from unreadable text through unknown flags to missing or wrong logins. The load
// case whose value is an array has no login either, yet expects E_FORMAT, so the envelope's shape
// is judged before the login. The same request with an object as its value gets as far as E_AUTH.
TEST_P(ActionDispatcherTest, BrokenEnvelopesAreRefusedWithAJsonReply) {
    ActionContext context;
    context.now = now;
    struct Case {
        std::string body;
        std::string code;
    } cases[] = {
        {"", "E_FORMAT"},
        {"not json", "E_FORMAT"},
        {"[1,2]", "E_FORMAT"},
        {R"({"value":{}})", "E_FORMAT"},
        {R"({"info":"load"})", "E_FORMAT"},
        {R"({"info":{"flag":5}})", "E_FORMAT"},
        {R"({"info":{"flag":"nosuch"},"value":{}})", "E_ACTION"},
        // The message quotes the flag's first 40 bytes, which here end inside a character.
        {R"({"info":{"flag":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa한글"}})", "E_ACTION"},
        {R"({"info":{"flag":"verchk"},"value":{}})", "E_ACTION"},  // wrong endpoint
        {R"({"info":{"flag":"load"},"value":[]})", "E_FORMAT"},
        {R"({"info":{"flag":"load"},"value":{}})", "E_AUTH"},
        {R"({"info":{"flag":"load","ucode":"abc"},"value":{}})", "E_AUTH"},
        {R"({"info":{"flag":"load","ucode":"000000001","token":"x"},"value":{}})", "E_AUTH"},
    };
    for (const auto& c : cases) {
        // parse throws on text that is not JSON or not valid UTF-8, so a reply that quoted half a
        // character of the flag would fail the test here.
        auto reply = nlohmann::json::parse(dispatcher->handle(c.body, context));
        EXPECT_EQ(reply["info"]["errcode"], c.code) << c.body;
        EXPECT_EQ(reply["info"]["svrtime"], now) << c.body;
        // The result has to be an object even when the request could not be read, so a client can
        // look up members in it without checking its type first.
        EXPECT_TRUE(reply["result"].is_object()) << c.body;
    }
}

// What JSON parsers disagree on or refuse: every such envelope gets a JSON reply that says
// what was wrong, and a duplicated member is never read as one of its copies.
TEST_P(ActionDispatcherTest, EnvelopeEdgeCasesAreReadSoundly) {
    auto player = newPlayer();
    // Kept as raw text because a nlohmann::json object holds one value per name and so could not
    // express the duplicated members tested below.
    const std::string login =
        "\"ucode\":\"" + player.custno() + "\",\"token\":\"" + player.token() + "\"";
    // Adds a valid login, so that a refusal comes from the value or the envelope and not from
    // E_AUTH. The value is pasted in unchecked, which lets a case append stray text or leave it
    // broken.
    auto rank = [&](const std::string& value) {
        return R"({"info":{"flag":"rank_week",)" + login + R"(},"value":)" + value + "}";
    };
    // evt is served without a login, so these cases need none. As the text lands directly after
    // "value":, a case can close its object and go on with a second "value" member.
    auto events = [](const std::string& value) {
        return R"({"info":{"flag":"evt"},"value":)" + value + "}";
    };
    // 2000 levels have to be refused as too deep, while the 50 levels of nested pass in a member
    // the action does not use. The pair holds the depth limit between those two numbers.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    const std::string nested = std::string(50, '[') + std::string(50, ']');
    // The large numbers sit on the edges of the integer types. 9223372036854775807 is the largest
    // signed 64-bit value, so it is read and then fails the range check. One more fits only an
    // unsigned 64-bit type and is no longer taken as a whole number. 18446744073709551616 is 2^64
    // and fits neither, which makes the entire envelope E_FORMAT.
    struct Case {
        std::string body, code, message;
    } cases[] = {
        {rank(R"({"sidx":0,"lcnt":10})"), "TRUE", ""},
        {rank(R"({"sidx":0.0,"lcnt":10.0})"), "TRUE", ""},  // whole numbers written as floats
        {rank(R"({"sidx":0,"lcnt":10,"other":)" + nested + "}"), "TRUE", ""},
        {rank(R"({"sidx":9223372036854775807,"lcnt":1})"), "E_PARAM", "must lie between"},
        {rank(R"({"sidx":9223372036854775808,"lcnt":1})"), "E_PARAM", "whole number"},
        {rank(R"({"sidx":1e18,"lcnt":1})"), "E_PARAM", "whole number"},
        {rank(R"({"sidx":0.5,"lcnt":1})"), "E_PARAM", "whole number"},
        {rank(R"({"sidx":true,"lcnt":1})"), "E_PARAM", "whole number"},
        {rank(R"({"sidx":"0","lcnt":1})"), "E_PARAM", "whole number"},
        {rank(R"({"sidx":null,"lcnt":1})"), "E_PARAM", "\"sidx\" is missing"},
        {rank(R"({"sidx":18446744073709551616,"lcnt":1})"), "E_FORMAT", "beyond 64 bits"},
        {rank(R"({"sidx":-9223372036854775809,"lcnt":1})"), "E_FORMAT", "beyond 64 bits"},
        {rank(R"({"sidx":1e400,"lcnt":1})"), "E_FORMAT", "beyond 64 bits"},
        {rank(R"({"sidx":0,"lcnt":1,"sidx":5})"), "E_PARAM", "\"sidx\" is given twice"},
        {rank(R"({"sidx":0,"lcnt":1,"other":)" + deep + "}"), "E_FORMAT", "nested too deeply"},
        {rank(R"({"sidx":0,"lcnt":1})") + " x", "E_FORMAT", "not JSON"},
        {R"({"info":{"flag":"rank_week","flag":"load",)" + login + R"(},"value":{}})", "E_FORMAT",
         "info.flag twice"},
        {R"({"info":{"flag":"rank_week",)" + login + R"(,"token":"x"},"value":{}})", "E_FORMAT",
         "info.token twice"},
        {R"({"info":{"flag":"evt"},"info":{"flag":"evt"},"value":{"lang":"en"}})", "E_FORMAT",
         "info twice"},
        {events(R"({"lang":"en"},"value":{"lang":"ko"})"), "E_FORMAT", "value twice"},
        {events(R"({"lang":"en"})"), "TRUE", ""},
        {events("null"), "E_PARAM", "\"lang\" is missing"},
        {events(R"({"lang":"e\u0000n"})"), "E_PARAM", "control character"},
        {events(R"({"lang":"e)"
                "\t"
                R"(n"})"),
         "E_FORMAT", "not JSON"},  // unescaped
        {events(R"({"lang":"e)"
                "\xFF"
                R"(n"})"),
         "E_FORMAT", "not JSON"},                                  // not UTF-8
        {events(R"({"lang":"\ud800"})"), "E_FORMAT", "not JSON"},  // a lone surrogate
        {R"({"info":{"flag":"evt\u0000x"},"value":{}})", "E_ACTION", "no action"},
    };
    ActionContext context;
    context.now = now;
    for (const auto& c : cases) {
        auto reply = nlohmann::json::parse(dispatcher->handle(c.body, context));
        // Cut to 200 bytes because the deeply nested body runs to more than 4000.
        EXPECT_EQ(reply["info"]["errcode"], c.code) << c.body.substr(0, 200);
        // message is a part of the expected errmsg. Served cases leave it empty, and find("")
        // gives 0, so the check passes for them even if the reply has no errmsg.
        EXPECT_NE(reply["info"].value("errmsg", "").find(c.message), std::string::npos)
            << c.body.substr(0, 200) << " -> " << reply["info"].value("errmsg", "");
    }
}

TEST_P(ActionDispatcherTest, TheTokenIsCheckedOnEveryAccountAction) {
    auto player = newPlayer();
    auto victim = newPlayer();
    // The forger is a real, logged-in player, so its token is genuine but belongs to another
    // account. A check that merely asked whether the token exists would let it through.
    GameClient forger(*dispatcher, now);
    forger.login("forger-device", "forger");
    // The victim's number with the forger's own token.
    nlohmann::json envelope = {
        {"info", {{"flag", "charge"}, {"ucode", victim.custno()}, {"token", forger.token()}}},
        {"value", {{"cflag", "RTG"}, {"value", "G1"}}}};
    ActionContext context;
    context.now = now;
    EXPECT_EQ(dispatch(*dispatcher, envelope, context)["info"]["errcode"], "E_AUTH");
    // The value stays that of charge for each flag. Most of these actions would miss their own
    // fields in it, so E_AUTH also shows that the login is checked before the fields are.
    for (const char* flag :
         {"init",        "load",           "save",           "start",    "continue", "berry",
          "onoff_berry", "buyslot",        "buychar",        "usedchar", "charge",   "rubyinfo",
          "attend",      "mail_list",      "send_mail",      "get_mail", "userupdt", "rank_week",
          "rank_friend", "rank_mis_total", "rank_mis_friend"}) {
        envelope["info"]["flag"] = flag;
        EXPECT_EQ(dispatch(*dispatcher, envelope, context)["info"]["errcode"], "E_AUTH") << flag;
    }
    // The counterpart: with the victim's own token the same envelope is served, so the token alone
    // caused the refusals. Had a forged charge gone through, the 10 rubies would already be spent
    // and this one would fail.
    envelope["info"]["token"] = victim.token();
    envelope["info"]["flag"] = "charge";
    EXPECT_EQ(dispatch(*dispatcher, envelope, context)["info"]["errcode"], "TRUE");
    EXPECT_EQ(account(victim).ruby, 0);
    // player takes no part in the requests and still has the 10 rubies a new account starts with,
    // so the charge touched the victim's account alone.
    EXPECT_EQ(account(player).ruby, 10);
}

TEST_P(ActionDispatcherTest, VersionCheckAnswersFromSettingsAndOverrides) {
    nlohmann::json envelope = {{"info", {{"flag", "verchk"}, {"pub", "ZAD"}, {"gid", "M0084"}}},
                               {"value", nlohmann::json::object()}};
    ActionContext context;
    context.now = now;
    // verchk is answered at this endpoint; the first test sends it with the context's default one
    // and gets E_ACTION.
    context.endpoint = Endpoint::Version;
    auto reply = dispatch(*dispatcher, envelope, context);
    expectClientReads(reply, {{"/result/version", Reads::Text},
                              {"/result/housead_list", Reads::List},
                              {"/result/housead_path", Reads::Text},
                              {"/result/housead_time", Reads::Int},
                              {"/result/housealert_prob", Reads::Number},
                              {"/result/full_banner_prob", Reads::Number},
                              {"/result/admob_exit_house", Reads::List},
                              {"/result/board_url", Reads::Text},
                              {"/result/board_open", Reads::Text},
                              {"/result/result_full_banner", Reads::Text}});
    auto result = reply["result"];
    EXPECT_EQ(result["version"], "1.0");
    // The text "false", not a JSON boolean: comparing a boolean with this string would fail.
    EXPECT_EQ(result["result_full_banner"], "false");
    // Options are written after the dispatcher has already answered once, so the next reply shows
    // that they are read again per request. housead_list is stored as JSON text but has to come
    // back as a real array, which the [0] below relies on.
    store().write([](StoreTx& tx) {
        tx.setOption("version", "1.2");
        tx.setOption(
            "housead_list",
            R"([{"code":"M0001","url":"market://x","img":"a.png","title":"t","title_e":"t","score":2}])");
    });
    result = dispatch(*dispatcher, envelope, context)["result"];
    EXPECT_EQ(result["version"], "1.2");
    EXPECT_EQ(result["housead_list"][0]["code"], "M0001");
}

// The client writes these replies' totals into its record without reading errcode (and a gold
// exchange reads any code but E9999 and E9990 as done), so every refusal after the login check
// carries the stored totals, also when a field is malformed.
TEST_P(ActionDispatcherTest, RefusalsCarryTheTotalsTheClientAdopts) {
    auto player = newPlayer();
    // 100 gold differs from the 3000 a new account has, so a reply with default totals would be
    // noticed. With no rubies, it is also too little for what the E9990 cases ask.
    setBalances(player, 100, 0);
    // The pairs separate malformed requests from impossible ones: an item_price of 123 is no valid
    // price, while 900 is valid but more than the 100 gold held. A save without level fails on its
    // fields, and a complete one fails because no game was started. A malformed charge expects
    // E9999 instead of E_PARAM, since the client would take E_PARAM for a finished exchange.
    struct Case {
        std::string flag;
        nlohmann::json value;
        std::string code;
    } cases[] = {
        {"start", {{"full_time", now}, {"plus", 0}, {"item_price", 0}}, "E_PARAM"},
        {"start",
         {{"play_type", 0}, {"full_time", now}, {"plus", 0}, {"item_price", 123}},
         "E_PARAM"},
        {"start",
         {{"play_type", 0}, {"full_time", now}, {"plus", 0}, {"item_price", 900}},
         "E9990"},
        {"save", {{"rid", "r1"}, {"exp", 0}, {"gold", 0}, {"dayscore", 0}}, "E_PARAM"},
        {"save",
         {{"rid", "r2"}, {"level", 1}, {"exp", 0}, {"gold", 0}, {"dayscore", 0}},
         "E_STATE"},
        {"continue", {}, "E9990"},
        {"berry", {{"value", 1}, {"full_time", now}, {"plus", 0}}, "E_PARAM"},
        {"berry", {{"value", "B1"}, {"full_time", now}, {"plus", 0}}, "E9990"},
        {"buyslot", {{"slot", 2}}, "E_PARAM"},
        {"buychar", {{"flag", "0"}, {"act", 0}, {"char", 0}, {"clv", ""}}, "E_PARAM"},
        {"charge", {{"cflag", "RTG"}}, "E9999"},
        {"charge", {{"cflag", 5}, {"value", "G1"}}, "E9999"},
        {"charge", {{"cflag", "RTG"}, {"value", "G1"}}, "E9990"},
        {"get_mail", {}, "E_PARAM"},
        {"get_mail", {{"seqnum", 99}}, "E_NOTFOUND"},
    };
    // Read once, before the loop: refused requests must change nothing, so the same totals have to
    // hold for the whole table.
    Account before = account(player);
    for (const auto& c : cases) {
        auto reply = player.call(c.flag, c.value);
        EXPECT_EQ(reply["info"]["errcode"], c.code) << c.flag << " " << c.value;
        expectClientReads(reply, {{"/result/gold", Reads::Int},
                                  {"/result/ruby", Reads::Int},
                                  {"/result/full_time", Reads::Int},
                                  {"/result/plus", Reads::Int},
                                  {"/result/char_level", Reads::Text}});
        EXPECT_EQ(reply["result"]["gold"], 100) << c.flag;
        EXPECT_EQ(reply["result"]["plus"], before.berryPlus) << c.flag;
        EXPECT_EQ(reply["result"]["full_time"], before.berryFullTime) << c.flag;
    }
    EXPECT_EQ(account(player).gold, 100);
    EXPECT_EQ(account(player).berryFullTime, before.berryFullTime);
    // -1 means that no game is open, so the refused starts did not open one.
    EXPECT_EQ(account(player).playType, -1);

    // Without the right token nothing of the account is shown.
    player.setToken("wrong");
    // cases[0] has a malformed value that gave E_PARAM with totals above. With the wrong token it
    // has to give E_AUTH and an empty result.
    auto refused = player.call("start", cases[0].value);
    EXPECT_EQ(refused["info"]["errcode"], "E_AUTH");
    EXPECT_TRUE(refused["result"].empty());
}

INSTANTIATE_ON_BOTH_STORES(ActionDispatcherTest);

// An action that changes the caller's account and pays through its wallet, then ends as its
// "outcome" field says: the dispatcher alone decides whether any of it is stored, so only a
// served request may keep it.
class AccountChangeTest : public ActionFixture {
  protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // GTEST_SKIP in the base SetUp leaves only that function. Without this return the code
        // below would go on with a fixture that may not be set up.
        if (IsSkipped()) return;
        // Starts from the game's own table, so that its usual flags work beside the two added
        // here.
        ActionTable table = ActionDispatcher::gameActions();
        // Registers one handler under two flags that differ just in how refusals are answered, so
        // any difference in the replies comes from that setting.
        for (auto refusals : {ActionEntry::Refusals::Plain, ActionEntry::Refusals::WithTotals}) {
            bool totals = refusals == ActionEntry::Refusals::WithTotals;
            table.add(totals ? "change_then_totals" : "change_then",
                      {Endpoint::Action, ActionEntry::Access::Account, ActionEntry::Mode::Write,
                       changeThen, refusals});
        }
        dispatcher = std::make_unique<ActionDispatcher>(store(), *rules, std::move(table));
    }

    // Makes its changes before it looks at the outcome, so each way of ending leaves a changed
    // account behind for the dispatcher to keep or drop. The wallet moves the money; nick,
    // playType and attendStreak are set directly, which covers changes that leave no ledger row.
    static ActionReply changeThen(ActionCall& call) {
        std::string outcome = call.value.text("outcome", 16);
        Account& me = call.me();
        Wallet wallet(call.tx, me, call.now(), "change_then");
        wallet.grant(Currency::Gold, 500);
        wallet.pay(Currency::Ruby, me.ruby);
        me.nick = "changed";
        me.playType = 2;
        me.attendStreak = 6;
        // The three ways to fail: a returned refusal, an ActionError and an exception of another
        // kind, which the client sees as E_SERVER. Any other outcome, such as "serve", falls
        // through to the empty reply and counts as served.
        if (outcome == "refuse") return ActionReply::refused(errcode::kState, "refused");
        if (outcome == "error") throw ActionError(errcode::kParam, "a bad field");
        if (outcome == "failure") throw std::runtime_error("the database went away");
        return {};
    }
};

TEST_P(AccountChangeTest, OnlyAServedRequestKeepsItsAccountChange) {
    auto player = newPlayer("player");
    setBalances(player, 100, 7);
    // Counted after setBalances, so that rows written by that step belong to the starting count.
    const std::size_t rows = ledger(player).size();
    struct Case {
        std::string flag, outcome, code;
    } cases[] = {
        {"change_then", "refuse", "E_STATE"},       {"change_then", "error", "E_PARAM"},
        {"change_then", "failure", "E_SERVER"},     {"change_then_totals", "refuse", "E_STATE"},
        {"change_then_totals", "error", "E_PARAM"}, {"change_then_totals", "failure", "E_SERVER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag + " " + c.outcome);
        Account before = account(player);
        auto reply = player.call(c.flag, {{"outcome", c.outcome}});
        EXPECT_EQ(reply["info"]["errcode"], c.code);
        // Read from the store again, because the reply alone would not show whether the change was
        // kept.
        Account after = account(player);
        EXPECT_EQ(after.gold, 100);
        EXPECT_EQ(after.ruby, 7);
        EXPECT_EQ(after.nick, "player");
        EXPECT_EQ(after.playType, before.playType);
        EXPECT_EQ(after.attendStreak, before.attendStreak);
        EXPECT_EQ(ledger(player).size(), rows);
        // The totals a refusal carries are the stored ones, not those the action left behind.
        if (c.flag == "change_then_totals" && c.code != "E_SERVER") {
            // Totals taken from the action's changed account would read 600 and 0 here: 100 gold
            // plus the 500 granted, and all 7 rubies paid.
            EXPECT_EQ(reply["result"]["gold"], 100);
            EXPECT_EQ(reply["result"]["ruby"], 7);
        }
    }

    // Served, the same change is kept: the cases above could have seen it.
    player.ok("change_then", {{"outcome", "serve"}});
    Account served = account(player);
    EXPECT_EQ(served.gold, 600);
    EXPECT_EQ(served.nick, "changed");
    EXPECT_EQ(served.playType, 2);
    // One row for the gold granted and one for the rubies paid.
    EXPECT_EQ(ledger(player).size(), rows + 2);
}

INSTANTIATE_ON_BOTH_STORES(AccountChangeTest);

}  // namespace
}  // namespace tolka::server::test

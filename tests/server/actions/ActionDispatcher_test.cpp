#include "server/actions/ActionDispatcher.h"

#include <gtest/gtest.h>

#include "tests/server/support/ActionFixture.h"

namespace tolka::server::test {
namespace {

class ActionDispatcherTest : public ActionFixture {};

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
        {R"({"info":{"flag":"verchk"},"value":{}})", "E_ACTION"},  // wrong endpoint
        {R"({"info":{"flag":"load"},"value":[]})", "E_FORMAT"},
        {R"({"info":{"flag":"load"},"value":{}})", "E_AUTH"},
        {R"({"info":{"flag":"load","ucode":"abc"},"value":{}})", "E_AUTH"},
        {R"({"info":{"flag":"load","ucode":"000000001","token":"x"},"value":{}})", "E_AUTH"},
    };
    for (const auto& c : cases) {
        auto reply = nlohmann::json::parse(dispatcher->handle(c.body, context));
        EXPECT_EQ(reply["info"]["errcode"], c.code) << c.body;
        EXPECT_EQ(reply["info"]["svrtime"], now) << c.body;
        EXPECT_TRUE(reply["result"].is_object()) << c.body;
    }
}

TEST_P(ActionDispatcherTest, TheTokenIsCheckedOnEveryAccountAction) {
    auto player = newPlayer();
    auto victim = newPlayer();
    GameClient forger(*dispatcher, now);
    forger.login("forger-device", "forger");
    // The victim's number with the forger's own token.
    nlohmann::json envelope = {
        {"info", {{"flag", "charge"}, {"ucode", victim.custno()}, {"token", forger.token()}}},
        {"value", {{"cflag", "RTG"}, {"value", "G1"}}}};
    ActionContext context;
    context.now = now;
    EXPECT_EQ(dispatcher->handle(envelope, context)["info"]["errcode"], "E_AUTH");
    for (const char* flag :
         {"init",        "load",           "save",           "start",    "continue", "berry",
          "onoff_berry", "buyslot",        "buychar",        "usedchar", "charge",   "rubyinfo",
          "attend",      "mail_list",      "send_mail",      "get_mail", "userupdt", "rank_week",
          "rank_friend", "rank_mis_total", "rank_mis_friend"}) {
        envelope["info"]["flag"] = flag;
        EXPECT_EQ(dispatcher->handle(envelope, context)["info"]["errcode"], "E_AUTH") << flag;
    }
    envelope["info"]["token"] = victim.token();
    envelope["info"]["flag"] = "charge";
    EXPECT_EQ(dispatcher->handle(envelope, context)["info"]["errcode"], "TRUE");
    EXPECT_EQ(account(victim).ruby, 0);
    EXPECT_EQ(account(player).ruby, 10);
}

TEST_P(ActionDispatcherTest, VersionCheckAnswersFromSettingsAndOverrides) {
    nlohmann::json envelope = {{"info", {{"flag", "verchk"}, {"pub", "ZAD"}, {"gid", "M0084"}}},
                               {"value", nlohmann::json::object()}};
    ActionContext context;
    context.now = now;
    context.endpoint = Endpoint::Version;
    auto result = dispatcher->handle(envelope, context)["result"];
    for (const char* field :
         {"version", "housead_list", "housead_path", "housead_time", "housealert_prob",
          "full_banner_prob", "admob_exit_house", "board_url", "board_open", "result_full_banner"})
        EXPECT_TRUE(result.contains(field)) << field;
    EXPECT_EQ(result["version"], "1.0");
    EXPECT_EQ(result["result_full_banner"], "false");
    store().write([](StoreTx& tx) {
        tx.setOption("version", "1.2");
        tx.setOption(
            "housead_list",
            R"([{"code":"M0001","url":"market://x","img":"a.png","title":"t","title_e":"t","score":2}])");
    });
    result = dispatcher->handle(envelope, context)["result"];
    EXPECT_EQ(result["version"], "1.2");
    EXPECT_EQ(result["housead_list"][0]["code"], "M0001");
}

INSTANTIATE_ON_BOTH_STORES(ActionDispatcherTest);

}  // namespace
}  // namespace tolka::server::test

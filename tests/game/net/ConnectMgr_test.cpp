#include "game/net/ConnectMgr.h"

#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/Identity.h"
#include "game/screens/Intro.h"
#include "game/ui/GamePop.h"
#include "game/ui/PopLoading.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/storage/Storage.h"
#include "runtime/ui/TextInput.h"
#include "tests/game/support/OneShotServer.h"
#include "tests/game/support/ServerFixture.h"

namespace tolka {
namespace {

using nlohmann::json;

class ConnectMgrTest : public test::ServerFixture {
  protected:
    static ConnectMgr& connect() { return ConnectMgr::getInstance(); }
    static MyDataMgr& data() { return MyDataMgr::getInstance(); }
    static PopMsg& msg() { return PopMsg::getInstance(); }
    bool modesShown() { return game().intro()->survivalBtn()->visible(); }
    bool overlayShown() { return game().popLoading()->visible(); }
    // A later start of the same device: the identity and token files are read again.
    void restart() {
        resetClient();
        connect().setHosts(server->url(), server->url());
        connect().setGame(&game(), nullptr);
        data().reset();
        game().intro()->initialize(false);
    }
};

TEST_F(ConnectMgrTest, FirstLoginMakesTheAccountAndTheChainLoadsIt) {
    checkVersion();
    // No identity yet: the version check hands on to the first-start form.
    EXPECT_EQ(connect().getCustno(), "");
    EXPECT_FALSE(overlayShown());
    agreeAndStart();
    ASSERT_EQ(msg().type(), "new_nick");

    msg().inputReal()->setValue("fruitfan");
    msg().pressOk();
    // Each reply sends the next request, and the overlay stays up from one to the next.
    std::vector<std::string> seen;
    std::map<std::string, json> sent;
    ASSERT_TRUE(until([&] {
        const std::string flag = connect().envelope()["info"].value("flag", "");
        if (seen.empty() || seen.back() != flag) {
            seen.push_back(flag);
            sent[flag] = connect().envelope()["value"];
            if (flag != "load" || connect().busy()) {
                EXPECT_TRUE(overlayShown()) << flag;
            }
        }
        return !connect().busy();
    }));
    const std::vector<std::string> chain = {"ustate",      "init",      "evt", "attend",
                                            "friend_list", "mail_list", "load"};
    EXPECT_EQ(seen, chain);
    // Added actions send the previous request's fields again; fresh ones start anew.
    EXPECT_EQ(sent["init"], (json{{"id", "test-device"}, {"nick", "fruitfan"}}));
    EXPECT_EQ(sent["evt"], (json{{"lang", "en"}}));
    EXPECT_EQ(sent["attend"], (json{{"lang", "en"}}));
    EXPECT_EQ(sent["friend_list"], (json{{"friend", {"1"}}}));  // no own number
    EXPECT_EQ(sent["load"], json::object());
    EXPECT_EQ(loggedFlags(), (std::vector<std::string>{"verchk", "ustate", "init", "evt", "attend",
                                                       "friend_list", "mail_list", "load"}));
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(modesShown());

    // The identity file holds "custno|nickname"; the token is kept beside it.
    const std::string custno = connect().getCustno();
    EXPECT_EQ(custno.size(), 9u);
    EXPECT_EQ(runtime().storage().readString(Identity::IDENTITY_FILE), custno + "|fruitfan");
    EXPECT_EQ(Identity::read().token.size(), 64u);
    // The record is the server's.
    const json stored = server->player(custno);
    EXPECT_EQ(data().gold(), stored["gold"]);
    EXPECT_EQ(data().ruby(), stored["ruby"]);
    EXPECT_EQ(data().level(), 1);
    EXPECT_EQ(CharMgr::getInstance().getUsedChar(1), CharMgr::SLOT_LOCKED);
    EXPECT_GT(EvtMgr::getInstance().getSvrTime(), 1700000000);
    // The first day's attendance card comes before anything else in the lobby.
    EXPECT_EQ(connect().getAttend(), 1);
    game().initPrePopup();
    EXPECT_TRUE(game().pop("attend")->visible());
}

TEST_F(ConnectMgrTest, ADataResetStartsTheSameAccountOverAndResumesAtTheMailbox) {
    firstLogin("player");
    const std::string custno = connect().getCustno();
    const std::size_t before = loggedFlags().size();
    game().setResetFlag(true);
    game().intro()->initialize(true);
    ASSERT_TRUE(idle());
    const auto flags = loggedFlags();
    EXPECT_EQ(std::vector<std::string>(flags.begin() + static_cast<long>(before), flags.end()),
              (std::vector<std::string>{"init", "mail_list", "load"}));
    EXPECT_EQ(connect().getCustno(), custno);
    EXPECT_TRUE(modesShown());

    // A new nickname: kept in the identity file and sent with the phone number on its own.
    connect().resetNick("renamed");
    EXPECT_EQ(runtime().storage().readString(Identity::IDENTITY_FILE), custno + "|renamed");
    EXPECT_FALSE(connect().busy());  // no overlay, no time-out
    ASSERT_TRUE(until([&] { return server->player(custno)["nick"] == "renamed"; }));
}

TEST_F(ConnectMgrTest, LaterStartsAndOtherDevicesFindTheirAccount) {
    firstLogin("first");
    const std::string custno = connect().getCustno();

    // The same data directory: straight into the chain, no first login.
    restart();
    checkVersion();
    EXPECT_EQ(connect().getCustno(), custno);
    EXPECT_TRUE(modesShown());
    const auto flags = loggedFlags();
    EXPECT_EQ(
        std::vector<std::string>(flags.end() - 6, flags.end()),
        (std::vector<std::string>{"verchk", "evt", "attend", "friend_list", "mail_list", "load"}));

    // A lost token: the device logs in as at first and its account is found, without "init".
    runtime().storage().remove(Identity::TOKEN_FILE);
    restart();
    checkVersion();
    agreeAndStart();
    ASSERT_EQ(msg().type(), "new_nick");
    EXPECT_EQ(msg().inputReal()->value(), "first");
    msg().inputReal()->setValue("second");
    msg().pressOk();
    ASSERT_TRUE(idle());
    EXPECT_EQ(connect().getCustno(), custno);
    EXPECT_TRUE(modesShown());
    const auto again = loggedFlags();
    EXPECT_EQ(again[again.size() - 6], "ustate");
    EXPECT_EQ(runtime().storage().readString(Identity::IDENTITY_FILE), custno + "|second");
    EXPECT_EQ(server->player(custno)["nick"], "second");

    // A token the server did not issue is refused: the chain ends with "conn_err".
    runtime().storage().writeString(Identity::TOKEN_FILE, std::string(64, 'a'));
    restart();
    checkVersion();
    EXPECT_EQ(msg().type(), "conn_err");
    EXPECT_FALSE(modesShown());
    EXPECT_FALSE(overlayShown());
}

}  // namespace
}  // namespace tolka

namespace tolka {
namespace {

// The version check against answers of a chosen newest version.
class VersionCheckTest : public test::GameFixture {};

TEST_F(VersionCheckTest, ANewerVersionStopsWithVerErrAndTheSameOneGoesOn) {
    struct Case {
        const char* version;
        bool stops;
    };
    const double mine = Main::GAME_VERSION;
    const std::string same = std::to_string(mine);
    const std::string newer = std::to_string(mine + 0.01);
    for (const Case& c : {Case{same.c_str(), false}, Case{newer.c_str(), true}}) {
        SCOPED_TRACE(c.version);
        ConnectMgr::getInstance().reset();
        PopMsg::getInstance().destroy();
        game().intro()->initialize(false);
        json heard;
        ConnectMgr::getInstance().addVersionListener(
            [&heard](const json& result) { heard = result; });
        const json reply = {{"info", {{"errcode", "TRUE"}}},
                            {"result",
                             {{"version", c.version},
                              {"board_url", "http://127.0.0.1:1/board.html"},
                              {"result_full_banner", "true"},
                              {"housead_time", 10}}}};
        test::OneShotServer server(200, reply.dump());
        ConnectMgr::getInstance().setHosts(server.url(""), server.url(""));
        ConnectMgr::getInstance().chkVersion(*game().intro());
        ASSERT_TRUE(test::ServerFixture::idle());
        EXPECT_FALSE(game().popLoading()->visible());
        if (c.stops) {
            EXPECT_EQ(PopMsg::getInstance().type(), "ver_err");
            EXPECT_TRUE(heard.is_null());  // nothing else happens
            EXPECT_FALSE(game().intro()->startBtn()->visible());
            continue;
        }
        // The settings go to the ads and the board link; the first start's form follows.
        EXPECT_FALSE(PopMsg::getInstance().visible());
        EXPECT_EQ(heard["housead_time"], 10);
        EXPECT_TRUE(ConnectMgr::getInstance().getResultFullBanner());
        ConnectMgr::getInstance().linkBoard();
        EXPECT_EQ(ConnectMgr::getInstance().lastLink(), "http://127.0.0.1:1/board.html");
        EXPECT_TRUE(game().intro()->startBtn()->visible());
    }
}

}  // namespace
}  // namespace tolka

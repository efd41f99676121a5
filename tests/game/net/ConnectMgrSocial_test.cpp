// Friends, gifts and rankings between two players on one real server, each on a phone (a data
// directory) of its own.
#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/MailMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/RankMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/Intro.h"
#include "runtime/storage/Storage.h"
#include "tests/game/support/ServerFixture.h"
#include "tests/game/support/TempDir.h"

namespace tolka {
namespace {

using nlohmann::json;
using Outcome = ConnectMgr::Outcome;

class ConnectMgrSocialTest : public test::ServerFixture {
  protected:
    void TearDown() override {
        for (const auto& dir : _phones) std::filesystem::remove_all(dir);
        ServerFixture::TearDown();
    }
    static ConnectMgr& connect() { return ConnectMgr::getInstance(); }
    static RankMgr& ranks() { return RankMgr::getInstance(); }
    // Starts the game on a phone: its own data directory, device id and contacts; a first start
    // logs in with the nickname, a later one goes straight through the chain.
    void onPhone(const std::string& name, const std::vector<std::string>& contacts) {
        resetClient();
        connect().setHosts(server->url(), server->url());
        MyDataMgr::getInstance().reset();
        _dataDir = test::tempDir("phone-" + name);
        if (std::find(_phones.begin(), _phones.end(), _dataDir) == _phones.end())
            _phones.push_back(_dataDir);
        runtime().storage().setDirectory(_dataDir);
        setDevice("device-" + name, contacts);
        connect().setGame(&game(), nullptr);
        game().intro()->initialize(false);
        if (connect().getCustno().empty()) {
            firstLogin(name);
        } else {
            checkVersion();
        }
        ASSERT_FALSE(connect().getCustno().empty());
        // The phone number goes to the server on a channel of its own after the load.
        const std::string number = FriendMgr::getInstance().getMyNumber();
        ASSERT_TRUE(
            until([&] { return server->player(connect().getCustno())["mobile"] == number; }));
    }
    template <class Send>
    static Outcome run(Send send) {
        Outcome outcome = Outcome::Failed;
        send([&](Outcome o) { outcome = o; });
        EXPECT_TRUE(idle());
        return outcome;
    }
    std::vector<std::filesystem::path> _phones;
};

TEST_F(ConnectMgrSocialTest, FriendsFromContactsRankAndSendStrawberries) {
    onPhone("bora", {"@me\t010-3333-4444"});
    const std::string bora = connect().getCustno();

    onPhone("ari", {"@me\t+82 10-1111-2222", "Bora from school\t010-3333-4444",
                    "Ari's other phone\t010-1111-2222", "Nine digits\t12345-6789",
                    "Not playing\t010-5555-6666"});
    const std::string ari = connect().getCustno();
    FriendMgr& friends = FriendMgr::getInstance();
    // Only the players stay, named by the contact.
    EXPECT_EQ(friends.getFriNumber(), (std::vector<std::string>{"1011112222", "1033334444"}));
    EXPECT_EQ(friends.getFriName(), (std::vector<std::string>{"ari", "Bora from school"}));

    // The player's own switch goes without a reply; the server refuses Bora's strawberries
    // to nobody but keeps the choice.
    connect().onoffBerry("N");
    ASSERT_TRUE(until([&] { return server->player(ari)["berry_accept"] == "N"; }));
    connect().onoffBerry("Y");
    ASSERT_TRUE(until([&] { return server->player(ari)["berry_accept"] == "Y"; }));

    // One strawberry a day to a friend who accepts them.
    EXPECT_EQ(run([&](auto done) { connect().sendMail(bora, "BE", 1, done); }), Outcome::Done);
    EXPECT_EQ(run([&](auto done) { connect().sendMail(bora, "BE", 1, done); }), Outcome::Refused);

    ranks().getMoreRank("friend", 0, 100);
    ASSERT_TRUE(idle());
    const RankList* list = ranks().getRank("friend");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->list.size(), 2u);
    for (const RankData& row : list->list) {
        if (row.custno == bora) {
            EXPECT_EQ(row.nick, "Bora from school");
            EXPECT_EQ(row.berryYN, "T");  // sent today, whatever its own state says
            EXPECT_EQ(row.mobile, "1033334444");
        } else {
            EXPECT_EQ(row.custno, ari);
            EXPECT_EQ(row.nick, "ari");
        }
    }
    EXPECT_EQ(list->myRank, 0);

    // Cached lists stay until dropped; a new weekly best drops the survival ones only.
    ranks().getMoreRank("week", 0, 100);
    ASSERT_TRUE(idle());
    MyDataMgr::getInstance().setNowGameStage(2);
    ranks().getMoreRank("mis_total", 0, 100);
    ASSERT_TRUE(idle());
    EXPECT_EQ(connect().envelope()["value"]["stage"], 2);
    ASSERT_TRUE(ranks().getRank("week"));
    EXPECT_EQ(ranks().getRank("week")->myRank, 0);  // no score this week
    ranks().resetRank();
    EXPECT_FALSE(ranks().getRank("week"));
    EXPECT_FALSE(ranks().getRank("friend"));
    EXPECT_TRUE(ranks().getRank("mis_total"));
    ranks().resetMisRank();
    EXPECT_FALSE(ranks().getRank("mis_total"));

    // Bora's next start finds the strawberry in the mailbox, marked new, and collects it.
    onPhone("bora", {"@me\t010-3333-4444"});
    MailMgr& mail = MailMgr::getInstance();
    EXPECT_TRUE(mail.newFlag());
    const MailData* gift = nullptr;
    for (int i = 0; i < mail.getNum(); ++i) {
        if (mail.getData(i).type == "BE" && mail.getData(i).s_custno == ari)
            gift = &mail.getData(i);
    }
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->s_nick, "ari");
    EXPECT_EQ(gift->data, 1);
    const MailData collected = *gift;
    EXPECT_EQ(run([&](auto done) { connect().getMail(collected, done); }), Outcome::Done);
    EXPECT_EQ(MyDataMgr::getInstance().berryPlus(), 1);  // a full stock keeps it as a bonus
    // Collected once only; the totals still come back.
    EXPECT_EQ(run([&](auto done) { connect().getMail(collected, done); }), Outcome::Refused);
    EXPECT_EQ(MyDataMgr::getInstance().berryPlus(), 1);
}

TEST_F(ConnectMgrSocialTest, APhoneWithoutItsOwnNumberHasNoFriends) {
    onPhone("solo", {"Someone\t010-2222-3333"});
    EXPECT_TRUE(FriendMgr::getInstance().getFriNumber().empty());
    ranks().getMoreRank("friend", 0, 100);
    EXPECT_EQ(connect().envelope()["value"]["friend"], json::array());
    ASSERT_TRUE(idle());
    ASSERT_TRUE(ranks().getRank("friend"));
    // The server still ranks the player among no friends.
    EXPECT_EQ(ranks().getRank("friend")->list.size(), 1u);
}

}  // namespace
}  // namespace tolka

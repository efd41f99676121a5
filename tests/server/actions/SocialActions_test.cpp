/*
 * Checks events, attendance, contact lists, gifts between friends and the mailbox. Mail is the
 * common path: attendance stamps, invitation rewards and friends' strawberries arrive as mails,
 * and get_mail turns a mail into gold, rubies, strawberries or a character level. The tests move
 * time by changing now between calls, which drives the daily limits, the limit per minute and the
 * age of mails. Friendship comes from the contact list a player sends, so friend_list has to run
 * before send_mail can succeed.
 */
#include "server/actions/SocialActions.h"

#include <gtest/gtest.h>

#include "server/actions/Wallet.h"
#include "tests/server/support/ActionFixture.h"
#include "tests/server/support/ReplyShape.h"

namespace tolka::server::test {
namespace {

class SocialActionsTest : public ActionFixture {
  protected:
    // Sets limits small enough to reach in a few calls: five contacts in a call and four contact
    // lookups a minute. Invitations pay 1000 gold at one friend and 3 rubies at two. The first
    // event spans noon; the second starts 500 seconds after it and must stay out of the evt reply.
    Settings settings() const override {
        Settings s;
        s.events.push_back(
            {0, "notice", kNoon - 100, kNoon + 100, "공지", "Notice\r\nhere", "", "", ""});
        s.events.push_back({0, "notice", kNoon + 500, kNoon + 900, "later", "later", "", "", ""});
        s.economy.inviteRewards = {{1, {"AGD", 1000}}, {2, {"ARB", 3}}};
        s.limits.contactsPerCall = 5;
        s.limits.contactLookupsPerMinute = 4;
        return s;
    }
    // The phone number is what friend_list matches contacts against. With played set, one start
    // and one save follow, and the account then counts towards invitation rewards; without them it
    // is still listed as a friend but earns the inviter nothing.
    GameClient playerWithPhone(const std::string& nick, const std::string& phone,
                               bool played = true) {
        auto player = newPlayer(nick);
        player.ok("userupdt", {{"mobile", phone}, {"nick", nick}});
        if (played) {
            player.ok("start",
                      {{"play_type", 0}, {"full_time", now}, {"plus", 0}, {"item_price", 0}});
            player.ok("save",
                      {{"rid", "r"}, {"level", 1}, {"exp", 30}, {"gold", 0}, {"dayscore", 0}});
        }
        return player;
    }
    // Goes through call so that a test can read the error code of a refused list.
    nlohmann::json friendList(const GameClient& player, const nlohmann::json& contacts) {
        return player.call("friend_list", {{"friend", contacts}}, Endpoint::FriendList);
    }
    nlohmann::json mails(const GameClient& player) { return player.ok("mail_list")["list"]; }
    // Puts a mail in the box without any action, so its type, amount and sending time can be
    // chosen freely, even a time in the past. Tests read the sequence number back from mail_list,
    // since the 0 given here is not the one the mail ends up with.
    void mail(const GameClient& player, const std::string& type, int64_t amount, int64_t at) {
        store().write([&](StoreTx& tx) {
            tx.insertMail({0, player.id(), "000000000", "운영자", type, amount, at});
        });
    }
};

TEST_P(SocialActionsTest, EventsCarryTheClockAndTheRunningEventsInTheAskedLanguage) {
    // Events come from the settings and from the store, and the reply joins those running now. One
    // of the two in each place is running, which gives two in all.
    store().write([&](StoreTx& tx) {
        tx.insertEvent(
            {0, "rubyCharge", now - 10, now + 10, "루비", "Ruby", "k.png", "e.png", "x"});
        tx.insertEvent({0, "notice", now - 100, now - 1, "ended", "ended", "", "", ""});
    });
    // The envelope is built by hand and names no player, so evt has to answer without a login.
    nlohmann::json envelope = {{"info", {{"flag", "evt"}}}, {"value", {{"lang", "en"}}}};
    ActionContext context;
    context.now = now;
    auto reply = dispatch(*dispatcher, envelope, context);
    EXPECT_EQ(reply["info"]["errcode"], "TRUE");
    EXPECT_EQ(reply["info"]["svrtime"], now);
    auto events = reply["result"];
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["type"], "notice");
    EXPECT_EQ(events[0]["desc"], "Notice\r\nhere");
    EXPECT_EQ(events[1]["type"], "rubyCharge");
    EXPECT_EQ(events[1]["banner_k"], "k.png");
    EXPECT_EQ(events[1]["edate"], now + 10);
    envelope["value"]["lang"] = "ko";
    EXPECT_EQ(dispatch(*dispatcher, envelope, context)["result"][0]["desc"], "공지");
}

TEST_P(SocialActionsTest, AttendanceCountsConsecutiveDaysOnATenStampCard) {
    auto player = newPlayer();
    auto attend = [&] { return player.ok("attend")["attend"].get<int>(); };
    EXPECT_EQ(attend(), 1);
    EXPECT_EQ(attend(), 0);  // once a day
    // Steps of exactly one day keep the card going, so the reply equals the day number up to the
    // tenth stamp.
    for (int day = 2; day <= 10; ++day) {
        now += 86400;
        EXPECT_EQ(attend(), day);
    }
    now += 86400;
    EXPECT_EQ(attend(), 1);  // a full card starts a new one
    now += 3 * 86400;
    EXPECT_EQ(attend(), 1);  // a missed day too
    // Every stamp sent its gift; the newest mail is the last one.
    auto list = mails(player);
    // Ten stamps on the first card and one for each of the two restarts make 12; the call that
    // answered 0 sent nothing. Thirteen days have passed since the first gift, still within the
    // fourteen a mail is kept, so a longer run would drop mails from this list.
    EXPECT_EQ(list.size(), 12u);
    EXPECT_EQ(list[0]["type"], "AGD");
    EXPECT_EQ(list[0]["data"], 300);
    EXPECT_EQ(list[0]["nick"], "운영자");
}

TEST_P(SocialActionsTest, AttendanceDaysFollowTheLocalMidnight) {
    auto player = newPlayer();
    // Two stamps one second apart count as consecutive days, because the day changes at local
    // midnight and not 24 hours after the last stamp.
    now = kNoon + 12 * 3600 - 1;  // 23:59:59 local
    EXPECT_EQ(player.ok("attend")["attend"], 1);
    now += 1;
    EXPECT_EQ(player.ok("attend")["attend"], 2);
}

TEST_P(SocialActionsTest, FriendListFindsPlayersAndPaysInvitationRewardsOnce) {
    auto me = playerWithPhone("me", "010-1111-1111");
    auto friendA = playerWithPhone("a", "010-2222-2222");
    playerWithPhone("b", "010-3333-3333");
    // Only the second contact is a player's number. Dashes and the leading zero are dropped, so
    // 010-2222-2222 comes back as 1022222222. The first contact has one digit fewer than the
    // number of "me" and matches nobody.
    nlohmann::json contacts = {"0101111111", "010-2222-2222", "0104444444", "12"};
    auto list = me.ok("friend_list", {{"friend", contacts}}, Endpoint::FriendList)["list"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["mobile"], "1022222222");
    EXPECT_EQ(list[0]["mis_stage"], 0);
    EXPECT_NE(list[0]["user_thumb"].get<std::string>().find("/fileupload/android/Tolka/profile/"),
              std::string::npos);
    // Sending the same list again pays nothing more. Adding the second friend brings the count to
    // two and pays the rubies, so the newest mail is ARB and the older one AGD.
    me.ok("friend_list", {{"friend", contacts}}, Endpoint::FriendList);
    contacts.push_back("010-3333-3333");
    me.ok("friend_list", {{"friend", contacts}}, Endpoint::FriendList);
    auto inbox = mails(me);
    ASSERT_EQ(inbox.size(), 2u);  // one per threshold, however often the list is sent
    EXPECT_EQ(inbox[0]["type"], "ARB");
    EXPECT_EQ(inbox[1]["type"], "AGD");
    // The friend list belongs to its own endpoint.
    EXPECT_EQ(me.call("friend_list", {{"friend", contacts}})["info"]["errcode"], "E_ACTION");
    (void)friendA;
}

// Accounts made for the purpose, all on one number and never played, paid every reward.
TEST_P(SocialActionsTest, AnInvitationCountsEachPhoneNumberOnceAndOnlyWhenItsPlayerPlays) {
    auto me = playerWithPhone("me", "0101111111");
    // Four accounts on two numbers: idle never plays, and the three twins play but share a number.
    // Counting accounts would give three invitations and pay both rewards; counting numbers gives
    // one.
    playerWithPhone("idle", "0102222222", false);
    for (int i = 0; i < 3; ++i) playerWithPhone("twin" + std::to_string(i), "0103333333");
    auto list = friendList(me, {"0102222222", "0103333333"})["result"]["list"];
    EXPECT_EQ(list.size(), 4u);  // all are friends, to rank with and send strawberries to
    auto inbox = mails(me);
    ASSERT_EQ(inbox.size(), 1u);  // one number with players: the first reward only
    EXPECT_EQ(inbox[0]["type"], "AGD");
}

TEST_P(SocialActionsTest, ContactListsAreBoundedInSizeAndRate) {
    auto me = playerWithPhone("me", "0101111111");
    nlohmann::json six = nlohmann::json::array();
    for (int i = 0; i < 6; ++i) six.push_back("010555500" + std::to_string(i));
    EXPECT_EQ(friendList(me, six)["info"]["errcode"], "E_PARAM");
    // Erasing index 5 leaves five contacts, the most a call may carry. All four calls then pass,
    // so the oversized list refused before them used up none of the four lookups allowed in a
    // minute.
    six.erase(5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(friendList(me, six)["info"]["errcode"], "TRUE");
    // The friend rankings count against the same minute.
    auto ranking = me.call("rank_friend", {{"sidx", 0}, {"lcnt", 10}, {"friend", six}});
    EXPECT_EQ(ranking["info"]["errcode"], "E_LIMIT");
    auto other = playerWithPhone("other", "0106666666");
    EXPECT_EQ(friendList(other, six)["info"]["errcode"], "TRUE");  // per account
    // A minute later the earlier lookups no longer count, and the same account may send again.
    now += 60;
    EXPECT_EQ(friendList(me, six)["info"]["errcode"], "TRUE");
}

TEST_P(SocialActionsTest, AStrawberryGoesToAFriendOncePerDay) {
    auto me = playerWithPhone("me", "0101111111");
    auto pal = playerWithPhone("pal", "0102222222");
    auto stranger = playerWithPhone("stranger", "0103333333");
    // Naming pal's number here makes the two friends. The stranger has a number too but is left
    // out of the list, which is why that gift is refused with E_STATE.
    me.ok("friend_list", {{"friend", {"0101111111", "0102222222"}}}, Endpoint::FriendList);
    // Returns only the error code. The defaults are the one gift that is allowed, a single
    // strawberry.
    auto gift = [&](const GameClient& to, const std::string& type = "BE", int amount = 1) {
        return me.call("send_mail", {{"r_custno", to.custno()},
                                     {"s_nick", "forged"},
                                     {"t_type", type},
                                     {"t_data", amount}})["info"]["errcode"];
    };
    EXPECT_EQ(gift(pal), "TRUE");
    EXPECT_EQ(gift(pal), "E_LIMIT");
    EXPECT_EQ(gift(stranger), "E_STATE");
    // Pal has already had today's strawberry, yet these answer E_PARAM and not E_LIMIT, so type
    // and amount are checked before the daily limit.
    EXPECT_EQ(gift(pal, "ARB", 1), "E_PARAM");
    EXPECT_EQ(gift(pal, "BE", 50), "E_PARAM");
    EXPECT_EQ(gift(me), "E_PARAM");
    auto inbox = mails(pal);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0]["s_custno"], me.custno());
    EXPECT_EQ(inbox[0]["nick"], "me");  // the sender's own name, not what the request claimed
    EXPECT_EQ(inbox[0]["type"], "BE");
    EXPECT_EQ(inbox[0]["data"], 1);
    EXPECT_TRUE(mails(stranger).empty());

    now += 86400;
    EXPECT_EQ(gift(pal), "TRUE");
    pal.ok("onoff_berry", {{"value", "N"}});
    // The new day lifts the daily limit, so the refusal below comes from pal's switch alone.
    now += 86400;
    EXPECT_EQ(gift(pal), "E_STATE");
}

TEST_P(SocialActionsTest, CollectingCreditsOnceAndRemovesTheMail) {
    auto player = newPlayer();
    setBalances(player, 0, 0);
    // The sending times lie one second apart, which settles the order of the list.
    mail(player, "AGD", 500, now - 10);
    mail(player, "ARB", 3, now - 9);
    mail(player, "ACH", 1, now - 8);
    mail(player, "BE", 2, now - 7);
    auto list = mails(player);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["type"], "BE");  // newest first
    // The order is newest first, so seqs holds BE, ACH, ARB and AGD at 0 to 3. The numbers are
    // kept because more mails arrive before these are collected.
    std::vector<int64_t> seqs;
    for (const auto& m : list) seqs.push_back(m["seqnum"]);

    // Gold is 0, so a mail of exactly the largest balance still fits; the next one would go past
    // it.
    mail(player, "AGD", Wallet::kMaxBalance, now - 6);
    auto tooMuch = player.call("get_mail", {{"seqnum", mails(player)[0]["seqnum"]}});
    EXPECT_EQ(tooMuch["info"]["errcode"], "TRUE");
    mail(player, "AGD", Wallet::kMaxBalance, now - 5);
    int64_t second = mails(player)[0]["seqnum"];
    // A balance past what the client can hold is refused; the mail stays to be looked at.
    tooMuch = player.call("get_mail", {{"seqnum", second}});
    EXPECT_EQ(tooMuch["info"]["errcode"], "E_LIMIT");
    EXPECT_EQ(tooMuch["result"]["gold"], Wallet::kMaxBalance);
    EXPECT_EQ(mails(player)[0]["seqnum"], second);
    // The refused mail is taken out directly and the balances return to zero, so the sums below
    // start from nothing and the box can end up empty.
    store().write([&](StoreTx& tx) { tx.takeMail(player.id(), second); });
    setBalances(player, 0, 0);

    // The stock is full, so both strawberries become bonus.
    auto be = player.ok("get_mail", {{"seqnum", seqs[0]}});
    EXPECT_EQ(be["plus"], 2);
    auto ach =
        player.ok("get_mail", {{"seqnum", seqs[1]}, {"char_level", "100000000000000000000000"}});
    EXPECT_EQ(ach["char_level"], "100000000000000000010000");  // entry 19 one level up
    auto arb = player.ok("get_mail", {{"seqnum", seqs[2]}});
    EXPECT_EQ(arb["ruby"], 3);
    // The reply carries the whole wallet: the 3 rubies and 2 bonus strawberries of the earlier
    // mails appear beside the 500 gold.
    auto agd = player.ok("get_mail", {{"seqnum", seqs[3]}});
    EXPECT_EQ(agd["gold"], 500);
    EXPECT_EQ(agd["ruby"], 3);
    EXPECT_EQ(agd["full_time"], now);
    EXPECT_EQ(agd["plus"], 2);

    // The first collection removed the mail, so a second finds nothing, and the refusal reports
    // the unchanged 500 gold.
    auto again = player.call("get_mail", {{"seqnum", seqs[3]}});
    EXPECT_EQ(again["info"]["errcode"], "E_NOTFOUND");
    EXPECT_EQ(again["result"]["gold"], 500);
    EXPECT_TRUE(mails(player).empty());
    EXPECT_EQ(ledger(player).front().reason, "mail:AGD");
}

TEST_P(SocialActionsTest, MailsExpireAfterFourteenDaysAndBelongToTheirReceiver) {
    auto player = newPlayer();
    auto other = newPlayer();
    // A mail aged exactly fourteen days has expired already, while one a second younger is still
    // listed.
    mail(player, "AGD", 100, now - 14 * 86400);
    mail(player, "AGD", 200, now - 14 * 86400 + 1);
    auto list = mails(player);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["data"], 200);
    // The expired one, sent just before, cannot be collected either.
    const int64_t expired = list[0]["seqnum"].get<int64_t>() - 1;
    // Subtracting 1 reaches the expired mail only because the two were inserted back to back and
    // sequence numbers rise by one.
    EXPECT_EQ(player.call("get_mail", {{"seqnum", expired}})["info"]["errcode"], "E_NOTFOUND");
    EXPECT_EQ(account(player).gold, 3000);
    // A mail of another player gets the same answer as one that does not exist, and it stays in
    // its owner's box.
    EXPECT_EQ(other.call("get_mail", {{"seqnum", list[0]["seqnum"]}})["info"]["errcode"],
              "E_NOTFOUND");
    EXPECT_EQ(account(other).gold, 3000);
    EXPECT_EQ(mails(player).size(), 1u);
}

// The login chain and a collected gift, read the way the client reads them.
TEST_P(SocialActionsTest, RepliesHoldWhatTheClientReads) {
    auto friendOne = playerWithPhone("friend", "010-2222-3333");
    auto player = playerWithPhone("me", "010-1111-2222");
    auto text = [](const std::string& pointer) { return ReadField{pointer, Reads::Text}; };
    auto integer = [](const std::string& pointer) { return ReadField{pointer, Reads::Int}; };

    auto events = player.call("evt", {{"lang", "en"}});
    expectClientReads(events, {integer("/info/svrtime"),
                               {"/result", Reads::List},
                               text("/result/0/type"),
                               integer("/result/0/sdate"),
                               integer("/result/0/edate"),
                               text("/result/0/desc"),
                               text("/result/0/banner_k"),
                               text("/result/0/banner_e"),
                               text("/result/0/data")});
    // The attendance gift and the reward for the friend who has played give mail_list an entry 0
    // to read and get_mail a mail to collect. With mail_list ahead of these calls the box would be
    // empty.
    expectClientReads(player.call("attend", {{"lang", "en"}}),
                      {text("/info/errcode"), integer("/result/attend")});
    expectClientReads(player.call("friend_list", {{"friend", {"1011112222", "1022223333"}}},
                                  Endpoint::FriendList),
                      {{"/result/list", Reads::List},
                       text("/result/list/0/mobile"),
                       integer("/result/list/0/mis_stage"),
                       text("/result/list/0/user_thumb")});
    auto list = player.call("mail_list");
    expectClientReads(list, {{"/result/list", Reads::List},
                             integer("/result/list/0/seqnum"),
                             text("/result/list/0/s_custno"),
                             text("/result/list/0/nick"),
                             text("/result/list/0/type"),
                             integer("/result/list/0/data")});
    expectClientReads(
        player.call("get_mail", {{"seqnum", list["result"]["list"][0]["seqnum"]}}),
        {integer("/result/ruby"), integer("/result/gold"), integer("/result/full_time"),
         integer("/result/plus"), text("/result/char_level")});
}

INSTANTIATE_ON_BOTH_STORES(SocialActionsTest);

}  // namespace
}  // namespace tolka::server::test

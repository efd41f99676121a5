/*
 * Plays games as several accounts and checks the weekly, stage and friend rankings built from
 * their scores. scored makes a player with a phone number and, for a score above zero, one weekly
 * game; the tests then ask for a list and compare its rows, the own rank or the gifts sent. Moving
 * the fixture's clock forward shows which results belong to a week, to a day or to all time. The
 * last test checks the four replies against the fields the client reads.
 */
#include "server/actions/RankActions.h"

#include <gtest/gtest.h>

#include "tests/server/support/ActionFixture.h"
#include "tests/server/support/ReplyShape.h"

namespace tolka::server::test {
namespace {

class RankActionsTest : public ActionFixture {
  protected:
    // Lowers the deepest offset to 2, so that a list of three rows is enough to reach the limit
    // and step over it.
    Settings settings() const override {
        Settings s;
        s.limits.rankOffsetMax = 2;
        return s;
    }
    // The phone number is what friend lists find the account by. A score of 0 plays no game at
    // all, which gives a player without any ranking entry.
    GameClient scored(const std::string& nick, const std::string& phone, int64_t score) {
        auto player = newPlayer(nick);
        player.ok("userupdt", {{"mobile", phone}, {"nick", nick}});
        if (score > 0) {
            // A save is refused unless a game was started, so the start has to come first. The
            // stage "suvstage" makes the score count for the week.
            player.ok("start",
                      {{"play_type", 0}, {"full_time", now}, {"plus", 0}, {"item_price", 0}});
            player.ok("save", {{"rid", nick},
                               {"level", 1},
                               {"exp", 0},
                               {"gold", 0},
                               {"dayscore", score},
                               {"stage", "suvstage"}});
        }
        return player;
    }
};

TEST_P(RankActionsTest, WeeklyRankingListsBestFirstWithTheOwnRank) {
    auto a = scored("a", "0100000001", 500);
    auto b = scored("b", "0100000002", 900);
    auto c = scored("c", "0100000003", 500);
    auto d = scored("d", "0100000004", 0);
    auto result = c.ok("rank_week", {{"sidx", 0}, {"lcnt", 100}});
    EXPECT_EQ(result["flag"], "rank_week");
    auto rows = result["rank"];
    // d has no score this week and gets no row, though it can still ask for the list.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["id"], b.custno());
    EXPECT_EQ(rows[0]["nick"], "b");
    EXPECT_EQ(rows[0]["score"], 900);
    EXPECT_EQ(rows[0]["level"], 1);
    EXPECT_EQ(rows[0]["avatar"], 0);
    EXPECT_TRUE(rows[0]["thumb"].is_string());
    // a and c both have 500, so only the score of this row is checked and not whose it is.
    EXPECT_EQ(rows[1]["score"], 500);
    // Equal scores share a rank.
    EXPECT_EQ(result["myrank"][0], (nlohmann::json{{"rank", 2}, {"score", 500}}));
    EXPECT_EQ(a.ok("rank_week", {{"sidx", 0}, {"lcnt", 100}})["myrank"][0]["rank"], 2);
    // Rank 0 with score 0 stands for a player who is not ranked; real ranks start at 1.
    EXPECT_EQ(d.ok("rank_week", {{"sidx", 0}, {"lcnt", 100}})["myrank"][0],
              (nlohmann::json{{"rank", 0}, {"score", 0}}));
    // sidx counts rows from zero: 1 skips b's 900 and gives the second row.
    EXPECT_EQ(c.ok("rank_week", {{"sidx", 1}, {"lcnt", 1}})["rank"][0]["score"], 500);
    // Offset 2 equals the limit and is still served. One of the three rows is left, so the reply
    // is shorter than the five asked for.
    EXPECT_EQ(c.ok("rank_week", {{"sidx", 2}, {"lcnt", 5}})["rank"].size(), 1u);
    // Past the deepest page a ranking may ask for there are no rows, but the own rank stays.
    auto deep = c.ok("rank_week", {{"sidx", 3}, {"lcnt", 100}});
    // Going past the limit is answered with an empty list and not with an error, since ok expects
    // a served request.
    EXPECT_TRUE(deep["rank"].empty());
    EXPECT_EQ(deep["myrank"][0]["rank"], 2);
    // Next week the list starts empty.
    now += 7 * 86400;
    EXPECT_TRUE(c.ok("rank_week", {{"sidx", 0}, {"lcnt", 100}})["rank"].empty());
}

// A nickname stored by another program may hold bytes that are not UTF-8; the reply stays
// JSON, with the replacement character in their place.
TEST_P(RankActionsTest, StoredTextThatIsNotUtf8StillGivesAJsonReply) {
    if (GetParam() != "sqlite") GTEST_SKIP() << "PostgreSQL refuses such text itself";
    auto player = scored("good", "0100000001", 500);
    // Writes the nickname straight to the store, in place of the other program, so that no check
    // on incoming text sees it.
    store().write([&](StoreTx& tx) {
        auto account = tx.lockAccount(player.id());
        account->nick = "bad\xFF\xC0 nick";
        tx.updateAccount(*account);
    });
    auto rows = player.ok("rank_week", {{"sidx", 0}, {"lcnt", 100}})["rank"];
    ASSERT_EQ(rows.size(), 1u);
    // EF BF BD is the replacement character U+FFFD in UTF-8. The two bad bytes give one each, and
    // the text around them stays.
    EXPECT_EQ(rows[0]["nick"], "bad\xEF\xBF\xBD\xEF\xBF\xBD nick");
}

TEST_P(RankActionsTest, FriendRankingHasThePlayerAndContactsWithTodaysGifts) {
    auto me = scored("me", "0101111111", 300);
    auto pal = scored("pal", "0102222222", 800);
    auto quiet = scored("quiet", "0103333333", 0);
    // With 5000 the stranger would lead the list if numbers outside the contacts were let in.
    scored("stranger", "0109999999", 5000);
    me.ok("friend_list", {{"friend", {"0101111111", "0102222222", "0103333333"}}},
          Endpoint::FriendList);
    me.ok("send_mail",
          {{"r_custno", pal.custno()}, {"s_nick", "me"}, {"t_type", "BE"}, {"t_data", 1}});
    quiet.ok("onoff_berry", {{"value", "N"}});

    // The own number is among the contacts, written with hyphens. It must not bring a second row
    // for the player, so three rows are expected.
    auto result = me.ok(
        "rank_friend",
        {{"sidx", 0}, {"lcnt", 100}, {"friend", {"010-1111-1111", "0102222222", "0103333333"}}});
    EXPECT_EQ(result["flag"], "rank_friend");
    auto rows = result["rank"];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["id"], pal.custno());
    EXPECT_EQ(rows[0]["mobile"], "0102222222");
    EXPECT_EQ(rows[1]["id"], me.custno());
    // Unlike the weekly list, the friend list keeps a contact without a score, as the last row
    // with score 0.
    EXPECT_EQ(rows[2]["id"], quiet.custno());
    EXPECT_EQ(rows[2]["score"], 0);
    EXPECT_EQ(rows[2]["berryYN"], "N");
    EXPECT_EQ(result["berry_list"], (nlohmann::json::array({{{"r_custno", pal.custno()}}})));
    // A day later the gift to pal no longer counts as sent today, so the list is empty although
    // pal is still asked for.
    now += 86400;
    EXPECT_TRUE(
        me.ok("rank_friend", {{"sidx", 0}, {"lcnt", 100}, {"friend", {"0102222222"}}})["berry_list"]
            .empty());
}

TEST_P(RankActionsTest, StageRankingsUseAllTimeStageBests) {
    auto a = newPlayer("a");
    auto b = newPlayer("b");
    for (auto* player : {&a, &b}) {
        // Mode 1 plays stages, and "stage0" has to agree with nowstage 0 or the save is refused.
        // Both accounts can use the id "s0", because ids are kept per account.
        player->ok("start", {{"play_type", 1}, {"full_time", now}, {"plus", 0}, {"item_price", 0}});
        player->ok("save", {{"rid", "s0"},
                            {"level", 1},
                            {"exp", 0},
                            {"gold", 0},
                            {"dayscore", player == &a ? 400 : 700},
                            {"stage", "stage0"},
                            {"nowstage", 0}});
    }
    // Thirty days reach well past the weekly reset, so scores that still show up are not tied to a
    // week.
    now += 30 * 86400;
    auto result = a.ok("rank_mis_total", {{"sidx", 0}, {"lcnt", 100}, {"stage", 0}});
    EXPECT_EQ(result["flag"], "rank_mis_total");
    ASSERT_EQ(result["rank"].size(), 2u);
    EXPECT_EQ(result["rank"][0]["id"], b.custno());
    EXPECT_EQ(result["myrank"][0], (nlohmann::json{{"rank", 2}, {"score", 400}}));
    EXPECT_TRUE(a.ok("rank_mis_total", {{"sidx", 0}, {"lcnt", 100}, {"stage", 1}})["rank"].empty());
    // Even without contacts the player's own row is there, while b's better 700 is left out.
    auto friends =
        a.ok("rank_mis_friend",
             {{"sidx", 0}, {"lcnt", 100}, {"stage", 0}, {"friend", nlohmann::json::array()}});
    ASSERT_EQ(friends["rank"].size(), 1u);
    EXPECT_EQ(friends["rank"][0]["score"], 400);
    // Stage 10 is refused as out of range, whereas stage 1 above is valid and merely has no scores
    // yet.
    EXPECT_EQ(
        a.call("rank_mis_total", {{"sidx", 0}, {"lcnt", 100}, {"stage", 10}})["info"]["errcode"],
        "E_PARAM");
}

// The four lists, read the way the client reads them: the flag, the rows, the own rank of
// the lists of everyone and the strawberries sent of the friend lists.
TEST_P(RankActionsTest, RepliesHoldWhatTheClientReads) {
    auto other = scored("other", "0102222333", 300);
    auto player = scored("me", "0101111222", 500);
    // The stage lists need a stage score as well: without this game their row 0 and the own rank
    // would have nothing to show.
    player.ok("start", {{"play_type", 1}, {"full_time", now}, {"plus", 0}, {"item_price", 0}});
    player.ok("save", {{"rid", "stage"},
                       {"level", 1},
                       {"exp", 0},
                       {"gold", 0},
                       {"dayscore", 200},
                       {"stage", "stage0"},
                       {"nowstage", 0}});
    player.ok("friend_list", {{"friend", {"0101111222", "0102222333"}}}, Endpoint::FriendList);
    // Sends one gift so that berry_list has an entry 0 for the friend lists to be checked on.
    player.ok("send_mail",
              {{"r_custno", other.custno()}, {"s_nick", "me"}, {"t_type", "BE"}, {"t_data", 1}});
    auto text = [](const std::string& pointer) { return ReadField{pointer, Reads::Text}; };
    auto integer = [](const std::string& pointer) { return ReadField{pointer, Reads::Int}; };
    // The fields shared by the four lists. The lists of everyone add the nickname and the own
    // rank; the friend lists add the number, berryYN and the gifts.
    std::vector<ReadField> row = {text("/result/flag"),
                                  text("/result/rank/0/id"),
                                  integer("/result/rank/0/score"),
                                  integer("/result/rank/0/level"),
                                  text("/result/rank/0/thumb"),
                                  integer("/result/rank/0/avatar")};
    auto everyone = row;
    everyone.insert(everyone.end(), {text("/result/rank/0/nick"), integer("/result/myrank/0/rank"),
                                     integer("/result/myrank/0/score")});
    auto friends = row;
    friends.insert(friends.end(), {text("/result/rank/0/mobile"), text("/result/rank/0/berryYN"),
                                   text("/result/berry_list/0/r_custno")});
    nlohmann::json numbers = {"0101111222", "0102222333"};
    struct Case {
        std::string flag;
        nlohmann::json value;
        // A reference, so everyone and friends have to be complete and stay alive for as long as
        // cases is used.
        const std::vector<ReadField>& reads;
    } cases[] = {
        {"rank_week", {{"sidx", 0}, {"lcnt", 100}}, everyone},
        {"rank_friend", {{"sidx", 0}, {"lcnt", 100}, {"friend", numbers}}, friends},
        {"rank_mis_total", {{"sidx", 0}, {"lcnt", 100}, {"stage", 0}}, everyone},
        {"rank_mis_friend",
         {{"sidx", 0}, {"lcnt", 100}, {"stage", 0}, {"friend", numbers}},
         friends},
    };
    for (const auto& c : cases) {
        // Uses call and not ok, because the paths start at /result and need the whole reply.
        auto reply = player.call(c.flag, c.value);
        EXPECT_EQ(reply["result"]["flag"], c.flag);
        expectClientReads(reply, c.reads);
    }
}

INSTANTIATE_ON_BOTH_STORES(RankActionsTest);

}  // namespace
}  // namespace tolka::server::test

/*
 * Tests the ranking screen and the stage-rank popup against a test server. Lists reach the board
 * in two ways: through a request, which idle() waits out, or straight from a test through setRank,
 * which gives known rows. Touches are dispatched directly to tabs and strawberry buttons. What the
 * board then shows is checked beside the request flags the server logged, so a test can tell a
 * fetched list from a cached one.
 */
#include "game/screens/InRank.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/events/NavigationEvent.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/RankMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/RankObj.h"
#include "game/objects/RankObjList.h"
#include "game/ui/PopMisRank.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"
#include "tests/game/support/ServerFixture.h"

namespace tolka {
namespace {

// Makes predictable players in falling score order: row i is "p" + i with 5000 - i points, so
// rows(100) ends with p99 at 4901. Each has its own custno, and yn decides whether they all take
// strawberries.
std::vector<RankData> rows(int count, const std::string& yn = "Y") {
    std::vector<RankData> list;
    for (int i = 0; i < count; ++i) {
        RankData row;
        row.custno = std::to_string(100000000 + i);
        row.nick = "p" + std::to_string(i);
        row.score = 5000 - i;
        row.level = 3;
        row.berryYN = yn;
        list.push_back(row);
    }
    return list;
}

// Dispatches the touch straight to target without a hit test, so neither scrolling nor an object
// lying on top matters.
void touchBegins(rt::DisplayObject* target) {
    rt::Touch touch;
    touch.phase = rt::TouchPhase::Began;
    touch.target = target;
    rt::TouchEvent event(rt::TouchEvent::TOUCH, {touch});
    target->dispatchEvent(event);
}

int count(const std::vector<std::string>& flags, const std::string& flag) {
    return static_cast<int>(std::count(flags.begin(), flags.end(), flag));
}

class InRankTest : public test::ServerFixture {
  protected:
    // The name given here is the one the own friend line must show later, when its list entry has
    // an empty nick.
    void SetUp() override {
        ServerFixture::SetUp();
        firstLogin("Ranker");
    }
    InRank& rank() { return *game().inRank(); }
    RankObjList& board() { return *rank().board(); }
    // Enters the ranking screen, which asks for the weekly list.
    void enterRanking() {
        NavigationEvent::send(game(), "introToRank");
        ASSERT_TRUE(idle());  // the weekly list it asked for has arrived
        ASSERT_TRUE(rank().visible());
    }
};

TEST_F(InRankTest, TheWeeklyListPutsTheOwnLineFirstAndAShorterListClearsTheRest) {
    enterRanking();
    EXPECT_EQ(board().nowType(), "week");
    EXPECT_TRUE(board().row(0)->ownLine());
    EXPECT_EQ(rank().timeTxt()->getText(), EvtMgr::getInstance().getRankLimitTime());
    EXPECT_EQ(rank().lastFullBanner(), 1);

    // With an own rank of 7 the own line takes row 0 and pushes the list down by one: 100 entries
    // fill 101 rows, and entry i lands in row i + 1, so p99 is in row 100.
    rank().setRank("week", rows(100), 7, 0);
    EXPECT_EQ(board().shownRows(), 101);
    EXPECT_EQ(board().row(0)->shownRank(), 7);
    EXPECT_EQ(board().row(100)->getData()->nick, "p99");
    EXPECT_EQ(board().row(1)->medal(), 0);
    // The last row starts at 100 x 70 and is 66 high; the view is 420 high.
    EXPECT_FLOAT_EQ(board().list()->lowerBound(), -(100 * 70 + 66 - 420));

    // An own rank of 0 gives no own line, so the list starts at row 0 and p0 moves up from row 1.
    rank().setRank("friend", rows(4), 0, 0);
    EXPECT_EQ(board().nowType(), "friend");
    EXPECT_EQ(board().tab(1)->currentFrame(), 3);  // English, selected
    EXPECT_EQ(board().tab(0)->currentFrame(), 2);
    EXPECT_EQ(board().shownRows(), 4);
    EXPECT_FALSE(board().row(0)->ownLine());
    EXPECT_EQ(board().row(0)->getData()->nick, "p0");
    EXPECT_TRUE(board().row(3)->visible());
    // Rows 4 to 100 were filled by the longer list. They must be hidden and also lose their data,
    // or they would still point at entries of a list no longer shown.
    for (int i = 4; i <= 100; ++i) {
        EXPECT_FALSE(board().row(i)->visible()) << i;
        EXPECT_EQ(board().row(i)->getData(), nullptr) << i;
    }
    EXPECT_FLOAT_EQ(board().list()->lowerBound(), 0);  // four rows fit: nothing to scroll
}

TEST_F(InRankTest, TabsFetchAMissingListOnceAndTheShownTabDoesNothing) {
    enterRanking();
    // Drops the sounds made while entering, so the next call returns only what the touches cause.
    takeSounds();
    touchBegins(board().tab(0));  // the weekly list is shown: not even a click
    EXPECT_TRUE(takeSounds().empty());

    touchBegins(board().tab(1));
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"c1"});
    ASSERT_TRUE(idle());
    EXPECT_EQ(board().nowType(), "friend");
    // The weekly list came in on entering, so going back to it must not ask again; its count below
    // stays at 1.
    touchBegins(board().tab(0));
    ASSERT_TRUE(idle());
    touchBegins(board().tab(1));
    ASSERT_TRUE(idle());
    EXPECT_EQ(board().nowType(), "friend");
    const auto flags = loggedFlags();
    EXPECT_EQ(count(flags, "rank_friend"), 1);  // the second time from the cache
    EXPECT_EQ(count(flags, "rank_week"), 1);
}

TEST_F(InRankTest, AStrawberryIsSentOnceAndTheOwnSwitchTurns) {
    enterRanking();
    // Three friends cover three button states: the first becomes the player by custno, the second
    // accepts strawberries, and the third refuses them with "N".
    std::vector<RankData> friends = rows(3);
    friends[0].custno = ConnectMgr::getInstance().getCustno();
    friends[0].nick = "";  // this phone gives no number of its own, so no name came with it
    friends[2].berryYN = "N";
    rank().setRank("friend", friends, 0, 0);
    RankObj& mine = *board().row(0);
    RankObj& pal = *board().row(1);
    EXPECT_EQ(mine.berryBtn()->currentFrame(), RankObj::BERRY_ON);
    EXPECT_EQ(mine.nameTxt()->getText(), "Ranker");
    EXPECT_EQ(pal.berryBtn()->currentFrame(), RankObj::BERRY_SEND);
    EXPECT_EQ(board().row(2)->berryBtn()->currentFrame(), RankObj::BERRY_REFUSED);
    takeSounds();

    touchBegins(pal.berryBtn());
    // Checked before idle(), so the button must turn at the touch and not wait for the server's
    // answer.
    EXPECT_EQ(pal.berryBtn()->currentFrame(), RankObj::BERRY_SENT);
    EXPECT_EQ(ConnectMgr::getInstance().envelope()["info"]["flag"], "send_mail");
    ASSERT_TRUE(idle());
    touchBegins(pal.berryBtn());  // already sent: the click alone
    touchBegins(board().row(2)->berryBtn());
    // Three touches give three clicks, but only the first sends mail: the second finds the
    // strawberry sent, the third a friend who refuses.
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"c1", "c1", "c1"}));
    EXPECT_EQ(count(loggedFlags(), "send_mail"), 1);

    // The own button is a switch: each touch turns it and sends one request, so off and on again
    // log two.
    touchBegins(mine.berryBtn());
    EXPECT_EQ(mine.berryBtn()->currentFrame(), RankObj::BERRY_OFF);
    ASSERT_TRUE(idle());
    touchBegins(mine.berryBtn());
    EXPECT_EQ(mine.berryBtn()->currentFrame(), RankObj::BERRY_ON);
    ASSERT_TRUE(idle());
    EXPECT_EQ(count(loggedFlags(), "onoff_berry"), 2);
}

// Only the stage fetched last is kept. Opening 2, 2, 5, 2 therefore asks for 2, reuses it, asks
// for 5, and asks for 2 again: three requests.
TEST_F(InRankTest, TheStageRanksAreFetchedOncePerStage) {
    enterRanking();
    MyDataMgr& data = MyDataMgr::getInstance();
    // The stage goes both into the player data and to the popup. Each opening waits for its answer
    // before hiding, so the request counts read afterwards are complete.
    auto open = [&](int stage) {
        data.setNowGameStage(stage);
        game().showPop("misrank", std::any(stage));
        ASSERT_TRUE(idle());
        game().hidePop("misrank");
        advance(0.3);
    };
    data.setNowGameMode(MyDataMgr::MODE_MISSION);
    open(2);
    auto& pop = *static_cast<PopMisRank*>(game().pop("misrank"));
    EXPECT_EQ(pop.stage(), 2);
    EXPECT_EQ(pop.board()->nowType(), "mis_total");
    EXPECT_TRUE(pop.board()->row(0)->ownLine());
    open(2);
    EXPECT_EQ(count(loggedFlags(), "rank_mis_total"), 1);
    open(5);
    open(2);
    EXPECT_EQ(count(loggedFlags(), "rank_mis_total"), 3);
}

}  // namespace
}  // namespace tolka

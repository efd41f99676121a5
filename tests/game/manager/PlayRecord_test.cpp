/*
 * Checks what a finished or abandoned game hands over for saving. A game is set up with gold
 * already spent, then goes through the record, which works out score, gold and level-up, updates
 * the player's data and settles the purse. The player's data, the rankings and the server time are
 * shared singletons, so they are put into a known state before each test.
 */
#include "game/manager/PlayRecord.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/RankMgr.h"
#include "game/play/PlaySession.h"
#include "rules/LevelCurve.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka {
namespace {

class PlayRecordTest : public ::testing::Test {
  protected:
    test::GameRuntime _runtime;  // the event model's clock is the runtime's
    void SetUp() override {
        MyDataMgr::getInstance().reset();
        RankMgr::getInstance().reset();
        // A fixed server time lets the refill after a level-up be compared to the second.
        EvtMgr::getInstance().setSvrTime(1700000000);
    }
    void TearDown() override { RankMgr::getInstance().reset(); }
    // Drops nothing but marks that the weekly list was cached.
    static void cacheWeek() { RankMgr::getInstance().setMoreRank(nlohmann::json::object()); }

    // A game of a mode with 400 gold spent on two in-play items.
    void play(int mode, int stage = 0) {
        // Mode and stage go to both places: the best score is looked up by those in the player's
        // data, while the session plays by its own setup.
        MyDataMgr::getInstance().setNowGameMode(mode);
        MyDataMgr::getInstance().setNowGameStage(stage);
        PlaySession::Setup setup;
        setup.mode = mode;
        setup.stage = stage;
        setup.gold = 1000;
        session.setup(setup);
        session.purse().buy();
        session.purse().buy();
    }

    PlayRecord record;
    PlaySession session;
};

TEST_F(PlayRecordTest, TheResultSavesTheScoreOnlyAsANewBest) {
    struct Case {
        const char* what;
        int mode;
        bool clear;
        int best;
        int savedScore;
    };
    // A saved score of 0 means there is no new best to store. A mission must be won as well as
    // beat the best, and the time and block quests save no score even though 900 is above their 0.
    const Case cases[] = {
        {"survival above the best", MyDataMgr::MODE_SURVIVAL, true, 500, 900},
        {"survival below the best", MyDataMgr::MODE_SURVIVAL, true, 1000, 0},
        {"mission won above the best", MyDataMgr::MODE_MISSION, true, 500, 900},
        {"mission lost above the best", MyDataMgr::MODE_MISSION, false, 500, 0},
        {"time quest won", MyDataMgr::MODE_TIMEATTACK, true, 0, 0},
        {"block quest won", MyDataMgr::MODE_BLOCK, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.mode, 2);
        MyDataMgr& data = MyDataMgr::getInstance();
        // This comes after play because it writes to the mode and stage set there. It also stores
        // a lower value, which the rows rely on: the lost mission puts 500 back over the 900 of
        // the one before.
        data.setHighScore(c.best);
        // cacheWeek hands over an empty object without a list name, so the request naming the week
        // has to come first.
        RankMgr::getInstance().getMoreRank("week", 0, 100);
        cacheWeek();
        FinalTally tally;
        tally.finalScore = 900;
        tally.gold = 150;
        tally.clear = c.clear;
        const GameSave save = record.save(tally, session);
        EXPECT_EQ(save.score, c.savedScore);
        EXPECT_EQ(save.gold, 150 - 400);  // earned less spent
        EXPECT_EQ(data.getHighScore(), c.savedScore > 0 ? c.savedScore : c.best);
        // Saving has settled the 400 spent, so the purse starts again from 0; otherwise leaving
        // would charge it a second time.
        EXPECT_EQ(session.purse().used(), 0);
        // Only a new weekly best makes the cached weekly ranking stale.
        const bool weeklyBest = c.mode == MyDataMgr::MODE_SURVIVAL && c.savedScore > 0;
        EXPECT_EQ(RankMgr::getInstance().getRank("week") == nullptr, weeklyBest);
        EXPECT_FALSE(record.chargeSpent(session));  // leaving the result charges nothing more
    }
}

TEST_F(PlayRecordTest, LeavingChargesOnlyTheGoldSpent) {
    play(MyDataMgr::MODE_MISSION);
    const auto charge = record.chargeSpent(session);
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->score, 0);
    EXPECT_EQ(charge->gold, -400);
    EXPECT_FALSE(charge->levelUp);

    PlaySession untouched;
    EXPECT_FALSE(record.chargeSpent(untouched));  // nothing spent: no save at all
}

TEST_F(PlayRecordTest, ALevelUpFillsTheStrawberriesAtServerTime) {
    play(MyDataMgr::MODE_SURVIVAL);
    MyDataMgr& data = MyDataMgr::getInstance();
    const int threshold = static_cast<int>(rules::LevelCurve::THRESHOLDS[1]);  // level 2 begins
    // The merge below earns 2 exp. Starting 3 short ends one below the threshold and the level
    // stays 1; starting 1 short ends one above it and gives level 2.
    for (int shortBy : {3, 1}) {
        SCOPED_TRACE(shortBy);
        data.setLevel(1);
        data.setExp(threshold - shortBy);
        data.setBerryFullTime(0);
        play(MyDataMgr::MODE_SURVIVAL);
        // Two equal tiles side by side, so the move to the left yields the merge that is credited.
        session.board().set({0, 0}, 1);
        session.board().set({0, 1}, 1);
        session.creditMerge(session.board().move(Direction::LEFT).merges[0], 0);  // 2 exp
        const FinalTally tally = record.finish(session, true);
        EXPECT_EQ(tally.exp, 2);
        EXPECT_EQ(data.exp(), threshold - shortBy + 2);
        EXPECT_EQ(tally.levelUp, shortBy < 3);
        EXPECT_EQ(data.level(), shortBy < 3 ? 2 : 1);
        // Full at the current server time means full now; without a level-up the 0 set above
        // stays.
        EXPECT_EQ(data.berryFullTime(), shortBy < 3 ? 1700000000 : 0);
    }
}

}  // namespace
}  // namespace tolka

/*
 * Checks what is saved after a game and what a level-up changes. The fixture collects save
 * requests in a vector and replaces the server clock with a fixed number. play() sets up a game
 * with gold already spent; the tests then call save(), chargeSpent() or finish() on the record and
 * compare the collected saves with the player data in the MyDataMgr singleton.
 */
#include "game/play/PlayRecord.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/manager/MyDataMgr.h"
#include "game/play/PlaySession.h"

namespace tolka {
namespace {

class PlayRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The singleton outlives each test, so it is reset first; otherwise levels and best scores
        // would carry over.
        MyDataMgr::getInstance().reset();
        record.setSaveRequest([this](const GameSave& s) { saves.push_back(s); });
        record.setServerClock([] { return 1700000000LL; });
    }

    // A game of a mode with 400 gold spent on two in-play items.
    void play(int mode, int stage = 0) {
        // Mode and stage go to both the singleton and the session, so that the two agree.
        MyDataMgr::getInstance().setNowGameMode(mode);
        MyDataMgr::getInstance().setNowGameStage(stage);
        PlaySession::Setup setup;
        setup.mode = mode;
        setup.stage = stage;
        setup.gold = 1000;
        session.setup(setup);
        // One buy costs 200, so the pair leaves 400 to be charged.
        session.purse().buy();
        session.purse().buy();
    }

    PlayRecord record;
    PlaySession session;
    std::vector<GameSave> saves;
};

TEST_F(PlayRecordTest, TheResultSavesTheScoreOnlyAsANewBest) {
    // A savedScore of 0 means the save carries no score. The two quests expect 0 although 900
    // beats their best of 0.
    struct Case {
        const char* what;
        int mode;
        bool clear;
        int best;
        int savedScore;
    };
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
        saves.clear();
        play(c.mode, 2);
        MyDataMgr& data = MyDataMgr::getInstance();
        data.setHighScore(c.best);
        FinalTally tally;
        tally.finalScore = 900;
        tally.gold = 150;
        tally.clear = c.clear;
        record.save(tally, session);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].score, c.savedScore);
        EXPECT_EQ(saves[0].gold, 150 - 400);  // earned less spent
        EXPECT_EQ(data.getHighScore(), c.savedScore > 0 ? c.savedScore : c.best);
        // save() has settled the purse, which is why chargeSpent() finds nothing to charge
        // afterwards.
        EXPECT_EQ(session.purse().used(), 0);
        record.chargeSpent(session);  // leaving the result charges nothing more
        EXPECT_EQ(saves.size(), 1u);
    }
}

TEST_F(PlayRecordTest, LeavingChargesOnlyTheGoldSpent) {
    play(MyDataMgr::MODE_MISSION);
    record.chargeSpent(session);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].score, 0);
    EXPECT_EQ(saves[0].gold, -400);
    EXPECT_FALSE(saves[0].levelUp);

    PlaySession untouched;
    record.chargeSpent(untouched);  // nothing spent: no save at all
    EXPECT_EQ(saves.size(), 1u);
}

TEST_F(PlayRecordTest, ALevelUpFillsTheStrawberriesAtServerTime) {
    play(MyDataMgr::MODE_SURVIVAL);
    MyDataMgr& data = MyDataMgr::getInstance();
    const int threshold = MyDataMgr::expArray[1];  // level 2 begins here
    // The merge below earns 2 exp. Starting 3 short, the player ends 1 short and stays at level 1;
    // starting 1 short, the threshold is passed by 1 and level 2 begins.
    for (int shortBy : {3, 1}) {
        SCOPED_TRACE(shortBy);
        data.setLevel(1);
        data.setExp(threshold - shortBy);
        data.setBerryFullTime(0);
        play(MyDataMgr::MODE_SURVIVAL);
        session.board().set({0, 0}, 1);
        session.board().set({0, 1}, 1);
        // The two equal blocks set above meet in the left move, and crediting that merge is what
        // earns the experience.
        session.creditMerge(session.board().move(Direction::LEFT).merges[0], 0);  // 2 exp
        const FinalTally tally = record.finish(session, true);
        EXPECT_EQ(tally.exp, 2);
        EXPECT_EQ(data.exp(), threshold - shortBy + 2);
        EXPECT_EQ(tally.levelUp, shortBy < 3);
        EXPECT_EQ(data.level(), shortBy < 3 ? 2 : 1);
        EXPECT_EQ(data.berryFullTime(), shortBy < 3 ? 1700000000 : 0);
    }
}

}  // namespace
}  // namespace tolka

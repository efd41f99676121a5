/*
 * Checks the player's record kept in one shared object: the level curve, the stage frontier,
 * scores per mode, quest marks and presents, strawberries and free items. The frontier is the
 * index of the first stage not yet cleared; syncing derives it from the stage scores, and a first
 * clear pushes it on and opens that stage's quests. Since the object is a singleton, each test
 * starts from a reset and leaves one behind.
 */
#include "game/manager/MyDataMgr.h"

#include <gtest/gtest.h>

#include <array>

namespace tolka {
namespace {

class MyDataMgrTest : public ::testing::Test {
  protected:
    void SetUp() override { data().reset(); }
    void TearDown() override { data().reset(); }
    static MyDataMgr& data() { return MyDataMgr::getInstance(); }
    static void setScores(const std::array<int, MyDataMgr::MAX_STAGE>& scores) {
        for (int i = 0; i < MyDataMgr::MAX_STAGE; ++i) data().setMyStageScore(i, scores[i]);
    }
};

TEST_F(MyDataMgrTest, StartsWithTheDefaults) {
    EXPECT_EQ(data().level(), 1);
    EXPECT_EQ(data().exp(), 0);
    EXPECT_EQ(data().myStage(), 0);
    EXPECT_EQ(data().getNewQuest(), -1);
    EXPECT_EQ(data().nowGameMode(), MyDataMgr::MODE_SURVIVAL);
    EXPECT_EQ(data().questClearPresent(), "");
    EXPECT_FALSE(data().restartFlag());
}

TEST_F(MyDataMgrTest, LevelCurveBrackets) {
    struct Case {
        int exp;
        int level;
    };
    // The pairs sit on both sides of a threshold: 37 exp is still level 2 and 38 is level 3.
    // Negative exp counts as level 1, and beyond 200868 the level stays at 99.
    const Case cases[] = {{-5, 1},      {0, 1},       {1, 1},       {2, 2},       {37, 2},
                          {38, 3},      {637, 9},     {638, 10},    {195257, 98}, {195258, 99},
                          {200867, 99}, {200868, 99}, {9999999, 99}};
    for (const Case& c : cases) {
        EXPECT_EQ(MyDataMgr::getExpLevel(c.exp), c.level) << "exp " << c.exp;
    }
}

TEST_F(MyDataMgrTest, ExpBarIsTheProgressInsideTheBracket) {
    // Level 2 runs from 2 to 38 exp, so 20 exp is 18 of 36, one half.
    EXPECT_DOUBLE_EQ(MyDataMgr::getExpBar(20), 0.5);
    EXPECT_DOUBLE_EQ(MyDataMgr::getExpBar(0), 0.0);
    // Reaching a threshold empties the bar, as the new bracket has just begun; only the end of the
    // last one shows it full.
    EXPECT_DOUBLE_EQ(MyDataMgr::getExpBar(2), 0.0);
    EXPECT_DOUBLE_EQ(MyDataMgr::getExpBar(200868), 1.0);
}

TEST_F(MyDataMgrTest, SyncNowStageStopsAtTheFirstStageWithoutScore) {
    // The 80 at index 3 lies behind the gap at index 2, so it does not count and the frontier is
    // 2.
    setScores({100, 250, 0, 80, 0, 0, 0, 0, 0, 0});
    data().resetStage();
    data().syncNowStage();
    EXPECT_EQ(data().myStage(), 2);

    // With all ten stages scored the frontier is 10, one past the last index, so it is not always
    // a playable stage.
    setScores({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    data().syncNowStage();
    EXPECT_EQ(data().myStage(), 10);
}

TEST_F(MyDataMgrTest, SyncNowStageNeverLowersTheFrontier) {
    // The scores alone would give 1, but the 5 already reached stands.
    data().setMyStage(5);
    setScores({100, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    data().syncNowStage();
    EXPECT_EQ(data().myStage(), 5);
}

TEST_F(MyDataMgrTest, FirstClearOfTheFrontierStageOpensItsQuests) {
    // Two scores put the frontier at 2, and the stage played next is also 2: only this match makes
    // the score a first clear.
    setScores({100, 200, 0, 0, 0, 0, 0, 0, 0, 0});
    data().syncNowStage();
    data().setNowGameMode(MyDataMgr::MODE_MISSION);
    data().setNowGameStage(2);
    data().setHighScore(300);
    EXPECT_EQ(data().getNewQuest(), 2);
    EXPECT_EQ(data().myStage(), 3);
    EXPECT_EQ(data().getQuestState(2), std::make_pair(std::string("new"), std::string("new")));

    // A better score on a stage already cleared moves nothing.
    data().setNewQuest(-1);
    // Stage 0 lies below the frontier of 3, so 500 replaces its 100 and nothing else changes.
    data().setNowGameStage(0);
    data().setHighScore(500);
    EXPECT_EQ(data().getNewQuest(), -1);
    EXPECT_EQ(data().myStage(), 3);
    EXPECT_EQ(data().getMyStageScore(0), 500);
}

TEST_F(MyDataMgrTest, HighScoreFollowsTheMode) {
    data().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
    data().setHighScore(1234);
    EXPECT_EQ(data().mySuvScore(), 1234);
    EXPECT_EQ(data().getMyStageScore(0), 0);

    data().setMyStageScore(4, 77);
    data().setNowGameStage(4);
    // The quest modes have no best of their own here: they read the same stage score as the
    // mission.
    for (int mode : {MyDataMgr::MODE_MISSION, MyDataMgr::MODE_TIMEATTACK, MyDataMgr::MODE_BLOCK}) {
        data().setNowGameMode(mode);
        EXPECT_EQ(data().getHighScore(), 77) << "mode " << mode;
    }
}

TEST_F(MyDataMgrTest, QuestStatesAndMarks) {
    data().setMyStageScore(3, 10);
    // The letter picks the quest and the digit the stage: t3 clears the first of the pair, while
    // the second, still unmarked, reads as open.
    data().setQuestData("t3", 1700000000);
    EXPECT_EQ(data().getQuestState(3), std::make_pair(std::string("clear"), std::string("quest")));
    data().setQuestData("b3", 1700000001);
    EXPECT_EQ(data().getQuestState(3), std::make_pair(std::string("clear"), std::string("clear")));

    // Without a stage score a stage has no quests, marks or not.
    data().setQuestData("t5", 1700000000);
    EXPECT_EQ(data().getQuestState(5), std::make_pair(std::string("none"), std::string("none")));
}

TEST_F(MyDataMgrTest, MalformedQuestTypesWriteNothing) {
    // In turn: no letter, no number, a stage one past the last, a negative one, no digit, far out
    // of range, and a digit with something after it. The last would reach stage 3 if parsing
    // stopped at the first non-digit.
    for (const char* type : {"", "t", "t10", "t-1", "tx", "b99", "t3x"}) {
        data().setQuestData(type, 42);
    }
    for (int stage = 0; stage < MyDataMgr::MAX_STAGE; ++stage) {
        EXPECT_EQ(data().getQuestData("t" + std::to_string(stage)), 0);
        EXPECT_EQ(data().getQuestData("b" + std::to_string(stage)), 0);
    }
}

TEST_F(MyDataMgrTest, QuestPresentDependsOnThePreviousMark) {
    // The present is chosen from the mark as it stands at the call, so it must be set before the
    // new mark is written; otherwise a first clear would give g100 instead of r1.
    data().setQuestPresent("b0");
    EXPECT_EQ(data().questClearPresent(), "r1");
    data().setQuestData("b0", 99);
    data().setQuestPresent("b0");
    EXPECT_EQ(data().questClearPresent(), "g100");
}

TEST_F(MyDataMgrTest, IsStartWithOnlyABonusStrawberry) {
    constexpr long long now = 1800000000;
    data().setBerryFullTime(static_cast<int>(now + 3600));  // the regular stock empty
    EXPECT_FALSE(data().isStart(now));
    data().setBerryPlus(1);
    EXPECT_TRUE(data().isStart(now));
}

TEST_F(MyDataMgrTest, FreeItemsAndStagesOutOfRangeAreIgnored) {
    // Slot 7 is the last one; writes on either side of the range are dropped, and reading past the
    // end gives 0.
    data().setFreeItem(7, 3);
    data().setFreeItem(8, 5);
    data().setFreeItem(-1, 5);
    EXPECT_EQ(data().getFreeItem(7), 3);
    EXPECT_EQ(data().getFreeItem(8), 0);
    data().setMyStageScore(10, 5);
    EXPECT_EQ(data().getMyStageScore(10), 0);
}

}  // namespace
}  // namespace tolka

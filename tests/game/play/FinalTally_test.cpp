/*
 * Runs FinalTally::compute on literal inputs and compares the bonuses, final score, experience and
 * goal flag. Each table row stands for one finished game, and members a row leaves out keep their
 * defaults.
 */
#include "game/play/FinalTally.h"

#include <gtest/gtest.h>

#include "game/manager/MyDataMgr.h"

namespace tolka {
namespace {

TEST(FinalTallyTest, WorkedExamples) {
    struct Case {
        const char* what;
        FinalTally::Input in;
        int timeBonus, comboBonus, levelBonus, finalScore, exp;
    };
    // In the first row 1000 + 61 + 140 + 120 = 1321. The level bonus is cut down, not rounded: 100
    // points at level 29 give 28, where exact integer arithmetic would give 29. In the last row
    // 101 + 1 = 102 grows by 10% to 112.2 and rounds up to 113, and 7 experience becomes 7.7, then
    // 8.
    const Case cases[] = {
        {"survival, 61.9 s, combo 7, level 12",
         {MyDataMgr::MODE_SURVIVAL, 0, 1000, 61900, 7, 12, 0, 10},
         61,
         140,
         120,
         1321,
         10},
        {"mission stage 0 in 5000 ms",
         {MyDataMgr::MODE_MISSION, 0, 0, 5000, 0, 1},
         14,
         0,
         0,
         14,
         0},
        {"mission stage 0 in 7000 ms", {MyDataMgr::MODE_MISSION, 0, 0, 7000, 0, 1}, 0, 0, 0, 0, 0},
        {"level 29 with score 100", {MyDataMgr::MODE_BLOCK, 0, 100, 6400, 0, 29}, 0, 0, 28, 128, 0},
        {"stage 8 par", {MyDataMgr::MODE_TIMEATTACK, 8, 0, 1638400, 0, 1}, 1872, 0, 0, 1872, 0},
        {"character factors round up",
         {MyDataMgr::MODE_SURVIVAL, 0, 101, 0, 0, 1, 0, 7, 0.1, 0.1},
         0,
         0,
         1,
         113,
         8},
    };
    for (const Case& c : cases) {
        const FinalTally t = FinalTally::compute(c.in);
        EXPECT_EQ(t.timeBonus, c.timeBonus) << c.what;
        EXPECT_EQ(t.comboBonus, c.comboBonus) << c.what;
        EXPECT_EQ(t.levelBonus, c.levelBonus) << c.what;
        EXPECT_EQ(t.finalScore, c.finalScore) << c.what;
        EXPECT_EQ(t.exp, c.exp) << c.what;
    }
}

TEST(FinalTallyTest, GoalFlagIsAlwaysSetInSurvival) {
    // The goal flag starts out false here, so in survival the result comes from the mode alone.
    FinalTally::Input in;
    in.mode = MyDataMgr::MODE_SURVIVAL;
    EXPECT_TRUE(FinalTally::compute(in).clear);
    in.mode = MyDataMgr::MODE_MISSION;
    EXPECT_FALSE(FinalTally::compute(in).clear);
    in.clear = true;
    EXPECT_TRUE(FinalTally::compute(in).clear);
}

}  // namespace
}  // namespace tolka

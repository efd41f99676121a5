/*
 * Pins the numbers behind scoring: CreditTable answers static lookups by pair level, stage or
 * bonus kind, and ScoreKeeper sums up score, gold, experience and the highest pair of a game.
 * Totals build up until reset(), so expected values depend on the calls before them.
 */
#include "game/play/ScoreKeeper.h"

#include <gtest/gtest.h>

#include "game/play/CreditTable.h"

namespace tolka {
namespace {

TEST(CreditTableTest, TablesAndBonusKinds) {
    EXPECT_EQ(CreditTable::incTime(0), 20);
    EXPECT_EQ(CreditTable::incTime(1), 40);
    EXPECT_EQ(CreditTable::incTime(13), 163840);
    EXPECT_EQ(CreditTable::incScore(1), 4);
    EXPECT_EQ(CreditTable::incScore(13), 16384);
    EXPECT_EQ(CreditTable::incScore(14), 0);  // no credit beyond the table
    EXPECT_EQ(CreditTable::timeQuestTime(0), 3200);
    EXPECT_EQ(CreditTable::timeQuestTime(4), 51200);
    // Another doubling would give 102400, so the time is held at 60000.
    EXPECT_EQ(CreditTable::timeQuestTime(5), 60000);
    EXPECT_EQ(CreditTable::par(8), 1825600);

    struct Case {
        int kind, gold, clock, combo, score;
    };
    // Bonus kinds come in groups of three: gold, clock, combo, then score. The rows take the edges
    // of each group, and 0 and 13 lie outside them.
    const Case cases[] = {{0, 0, 0, 0, 0},   {1, 10, 0, 0, 0},   {3, 30, 0, 0, 0},
                          {4, 0, 500, 0, 0}, {6, 0, 1500, 0, 0}, {7, 0, 0, 1, 0},
                          {9, 0, 0, 3, 0},   {10, 0, 0, 0, 100}, {12, 0, 0, 0, 300},
                          {13, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        const auto e = CreditTable::plusEffect(c.kind);
        EXPECT_EQ(e.gold, c.gold) << c.kind;
        EXPECT_EQ(e.clockMs, c.clock) << c.kind;
        EXPECT_EQ(e.combo, c.combo) << c.kind;
        EXPECT_EQ(e.score, c.score) << c.kind;
    }
}

TEST(ScoreKeeperTest, FeverMultipliesAndRoundsUp) {
    ScoreKeeper s;
    // Without fever the multiplier is ignored.
    EXPECT_EQ(s.addPairScore(1, false, 2), 4);
    EXPECT_EQ(s.addPairScore(1, true, 2), 8);
    EXPECT_EQ(s.addPairScore(1, true, 2 + 0.3), 10);  // 4 x 2.3 = 9.2
    s.addScore(100);                                  // special-fruit bonus, never multiplied
    EXPECT_EQ(s.score(), 122);
}

TEST(ScoreKeeperTest, GoldAndExperienceForNewHighestPairs) {
    ScoreKeeper s;
    s.creditPair(6);
    EXPECT_EQ(s.gold(), 30);
    EXPECT_EQ(s.exp(), 3);
    s.creditPair(6);  // repeat: 1 gold, no experience
    s.creditPair(2);  // lower: 1 gold
    EXPECT_EQ(s.gold(), 32);
    EXPECT_EQ(s.exp(), 3);
    // Beating the old highest of 6 pays 5 gold per level, 32 + 50 = 82, and 4 more experience.
    s.creditPair(10);
    EXPECT_EQ(s.gold(), 82);
    EXPECT_EQ(s.exp(), 7);
    EXPECT_EQ(s.maxMis(), 10);
    ScoreKeeper low;
    low.creditPair(5);
    EXPECT_EQ(low.exp(), 2);
    low.creditPair(9);
    EXPECT_EQ(low.exp(), 5);
    s.reset();
    EXPECT_EQ(s.score() + s.gold() + s.exp() + s.maxMis(), 0);
}

}  // namespace
}  // namespace tolka

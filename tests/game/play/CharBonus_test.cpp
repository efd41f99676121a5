/*
 * Feeds slots built by hand to the character bonuses and reads back the totals. Each add gives a
 * slot index, its data and whether the game has a clock. Special-fruit characters appear in odds()
 * under their own slot, while the others feed sums kept across both slots, so unrelated cases use
 * fresh objects.
 */
#include "game/play/CharBonus.h"

#include <gtest/gtest.h>

#include "rules/Characters.h"

namespace tolka {
namespace {

CharBonus::Slot entry(int kind, int grade, int myLv, double gradeNum, double lvNum) {
    return CharBonus::Slot{kind, grade, myLv, gradeNum, lvNum};
}

TEST(CharBonusTest, SpecialFruitKindsBelongToTheirSlot) {
    CharBonus b;
    // The chance is level times the per-level number: 3 x 0.01 = 0.03 here and 5 x 0.01 = 0.05 in
    // slot 1.
    b.add(0, entry(rules::Characters::BONBON, 2, 3, 300, 0.01), true);
    b.add(1, entry(rules::Characters::ROONEY, 0, 5, 10, 0.01), true);
    EXPECT_DOUBLE_EQ(b.odds().probability[0], 0.03);
    EXPECT_EQ(b.odds().kind[0], 12);
    EXPECT_DOUBLE_EQ(b.odds().probability[1], 0.05);
    EXPECT_EQ(b.odds().kind[1], 1);

    // Time fruits only in a game with a clock.
    CharBonus untimed;
    untimed.add(1, entry(rules::Characters::DONDON, 1, 2, 1, 0.01), false);
    EXPECT_EQ(untimed.odds().probability[1], 0.0);
    CharBonus timed;
    timed.add(1, entry(rules::Characters::DONDON, 1, 2, 1, 0.01), true);
    EXPECT_EQ(timed.odds().kind[1], 5);
}

TEST(CharBonusTest, LevelBonusesAddUpOverBothSlots) {
    CharBonus b;
    // S = gradeNum + (myLv - 1) * lvNum, so 12 + 4 x 1 = 16 and 4 + 0 = 4; the sum of 20 gives
    // 20000 ms.
    b.add(0, entry(rules::Characters::BEBE, 2, 5, 12, 1), true);  // S = 16
    b.add(1, entry(rules::Characters::BEBE, 0, 1, 4, 1), true);   // S = 4
    EXPECT_EQ(b.maxTimeAdd(), 20000);
    CharBonus untimed;
    untimed.add(0, entry(rules::Characters::BEBE, 2, 5, 12, 1), false);
    EXPECT_EQ(untimed.maxTimeAdd(), 0);

    CharBonus c;
    c.add(0, entry(rules::Characters::KONANG, 1, 3, 20, 3), true);  // S = 26: +260 ms
    c.add(1, entry(rules::Characters::SHASHA, 0, 1, 30, 5), true);  // S = 30: +0.3
    EXPECT_EQ(c.comboWindowAdd(), 260);
    EXPECT_NEAR(c.feverMulAdd(), 0.3, 1e-12);

    CharBonus d;
    d.add(0, entry(rules::Characters::ADOL, 2, 2, 60, 5), true);  // S = 65
    d.add(1, entry(rules::Characters::YUYU, 1, 4, 30, 5), true);  // S = 45
    EXPECT_NEAR(d.expFactor(), 0.65, 1e-12);
    EXPECT_NEAR(d.scoreFactor(), 0.45, 1e-12);
    // A character with a factor bonus leaves its slot without a special-fruit chance.
    EXPECT_EQ(d.odds().probability[0], 0.0);
}

}  // namespace
}  // namespace tolka

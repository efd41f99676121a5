#include "game/play/ComboFever.h"

#include <gtest/gtest.h>

namespace tolka {
namespace {

constexpr std::int64_t T0 = 100000;

TEST(ComboFeverTest, WindowIsInclusive) {
    ComboFever c;
    c.reset(ComboFever::COMBO_DELAY_DEFAULT, ComboFever::FEVER_COUNT_DEFAULT, 2);
    // The first merging move of a chain leaves the count at 0 and shows nothing.
    EXPECT_FALSE(c.check(T0).counted);
    const auto second = c.check(T0 + 1000);
    EXPECT_TRUE(second.counted);
    EXPECT_EQ(second.count, 1);
    const auto late = c.check(T0 + 2001);  // 1001 ms after the previous one
    EXPECT_FALSE(late.counted);
    EXPECT_EQ(c.comboNum(), 0);
    EXPECT_EQ(c.maxCombo(), 1);
}

TEST(ComboFeverTest, FeverStartsAtThresholdAndEndsAfterTheWindow) {
    struct Case {
        int feverCount;
        int movesToFever;  // merging moves of an unbroken chain
    };
    for (const Case& k :
         {Case{ComboFever::FEVER_COUNT_DEFAULT, 11}, Case{ComboFever::FEVER_COUNT_ITEM, 6}}) {
        ComboFever c;
        c.reset(1000, k.feverCount, 2);
        std::int64_t now = T0;
        for (int move = 1; move < k.movesToFever; ++move, now += 500) {
            EXPECT_FALSE(c.check(now).feverStarted) << move;
        }
        const auto start = c.check(now);
        EXPECT_TRUE(start.feverStarted);
        EXPECT_EQ(start.count, k.feverCount);
        EXPECT_TRUE(c.fever());
        // Each combo prolongs fever by one window.
        c.check(now + 900);
        EXPECT_FALSE(c.update(now + 1899));
        EXPECT_TRUE(c.fever());
        EXPECT_TRUE(c.update(now + 1900));
        EXPECT_FALSE(c.fever());
        EXPECT_FALSE(c.update(now + 5000));  // fires once
    }
}

TEST(ComboFeverTest, ComboBonusesRaiseTheCountForTheNextCheck) {
    ComboFever c;
    c.reset(1000, 5, 2);
    c.check(T0);
    c.addCombo(3);
    EXPECT_EQ(c.maxCombo(), 0);  // the highest count waits for the next count
    const auto next = c.check(T0 + 100);
    EXPECT_EQ(next.count, 4);
    EXPECT_EQ(c.maxCombo(), 4);
    c.addCombo(1);
    EXPECT_TRUE(c.check(T0 + 200).feverStarted);
}

TEST(ComboFeverTest, ContinueFeverLastsTenSecondsThenOneMoreWindow) {
    ComboFever c;
    c.reset(1300, 10, 2);
    c.startFever(T0, true);
    EXPECT_TRUE(c.fever());
    EXPECT_TRUE(c.continueFever());
    // Combos do not shorten or restart the continue fever.
    c.check(T0 + 100);
    c.check(T0 + 200);
    EXPECT_FALSE(c.update(T0 + 9999));
    EXPECT_FALSE(c.update(T0 + 10000));  // prolonged by one window, no longer a continue fever
    EXPECT_TRUE(c.fever());
    EXPECT_FALSE(c.continueFever());
    EXPECT_TRUE(c.update(T0 + 11300));
    EXPECT_FALSE(c.fever());

    // A due deadline fires before the count that arrives after it.
    c.startFever(T0 + 20000, true);
    const auto after = c.check(T0 + 40000);
    EXPECT_TRUE(after.feverEnded);
    EXPECT_FALSE(c.fever());
}

TEST(ComboFeverTest, StopFeverAndResetDisarmTheTimer) {
    ComboFever c;
    c.reset(1000, 10, 2);
    c.startFever(T0, true);
    c.stopFever();
    EXPECT_FALSE(c.fever());
    EXPECT_FALSE(c.update(T0 + 20000));
    c.startFever(T0, true);
    c.reset(1000, 10, 2);
    EXPECT_FALSE(c.fever());
    EXPECT_FALSE(c.update(T0 + 20000));
}

}  // namespace
}  // namespace tolka

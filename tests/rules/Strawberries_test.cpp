#include "rules/Strawberries.h"

#include <gtest/gtest.h>

namespace tolka::rules {
namespace {

constexpr std::int64_t kNow = 1'000'000;
const Strawberries berries(360, 10);

TEST(Strawberries, CountAndTheNextOneFromTheFullTime) {
    struct Case {
        std::int64_t fullTime, plus, count, next;
    } cases[] = {
        {kNow - 5, 3, 13, 0},       // bonus strawberries: ten plus the bonus, whatever the clock
        {kNow + 3000, 3, 13, 0},    //
        {kNow - 1, 0, 10, 0},       // full
        {kNow, 0, 10, 0},           //
        {kNow + 1, 0, 9, 1},        // one second to full
        {kNow + 360, 0, 9, 0},      // the next one due this second
        {kNow + 361, 0, 8, 1},      //
        {kNow + 1000, 0, 7, 280},   // 1000 s to full
        {kNow + 3600, 0, 0, 0},     //
        {kNow + 9000, 0, 0, 0},     // further ahead than ten strawberries: none, not negative
    };
    for (const auto& c : cases) {
        EXPECT_EQ(berries.count({c.fullTime, c.plus}, kNow), c.count)
            << "fullTime now+" << c.fullTime - kNow << " plus " << c.plus;
        EXPECT_EQ(berries.secondsToNext({c.fullTime, c.plus}, kNow), c.next)
            << "fullTime now+" << c.fullTime - kNow << " plus " << c.plus;
    }
}

TEST(Strawberries, SpendingTakesABonusFirstThenStartsOrExtendsTheClock) {
    // 12 strawberries (2 bonus): one bonus spent and the regular stock counted full.
    auto twelve = berries.spendOne({kNow + 500, 2}, kNow);
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->plus, 1);
    EXPECT_EQ(twelve->fullTime, kNow);
    EXPECT_EQ(berries.count(*twelve, kNow), 11);

    // Exactly ten: the clock starts; nine are left.
    auto ten = berries.spendOne({kNow - 100, 0}, kNow);
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->fullTime, kNow + 360);
    EXPECT_EQ(berries.count(*ten, kNow), 9);

    // Already regenerating: one period more.
    auto seven = berries.spendOne({kNow + 1000, 0}, kNow);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->fullTime, kNow + 1360);
    EXPECT_EQ(berries.count(*seven, kNow), 6);

    EXPECT_FALSE(berries.spendOne({kNow + 3600, 0}, kNow));
}

TEST(Strawberries, ReceivedStrawberriesFillTheRegularStockFirst) {
    struct Case {
        BerryState before;
        std::int64_t received;
        BerryState after;
    } cases[] = {
        {{kNow + 2160, 0}, 10, {kNow, 4}},        // 4 held, the 10 package: full and 4 bonus (14)
        {{kNow - 1, 0}, 22, {kNow, 22}},          // full: all bonus
        {{kNow, 3}, 10, {kNow, 13}},              // bonus held: more bonus
        {{kNow + 2520, 0}, 1, {kNow + 2160, 0}},  // 3 held, one gift: 4, the clock 360 s sooner
        {{kNow + 2520, 0}, 7, {kNow, 0}},         // 3 held, seven: exactly full
    };
    for (const auto& c : cases) {
        auto after = berries.add(c.before, kNow, c.received);
        EXPECT_EQ(after.fullTime, c.after.fullTime) << c.received;
        EXPECT_EQ(after.plus, c.after.plus) << c.received;
        EXPECT_EQ(
            berries.count(after, kNow),
            std::min<std::int64_t>(berries.count(c.before, kNow) + c.received,
                              std::max<std::int64_t>(10, berries.count(c.before, kNow) + c.received)));
    }
}

TEST(Strawberries, RefillMakesTheRegularStockFullAndKeepsTheBonus) {
    auto after = berries.refill({kNow + 3000, 0}, kNow);
    EXPECT_EQ(berries.count(after, kNow), 10);
    EXPECT_EQ(berries.refill({kNow - 50, 2}, kNow).fullTime, kNow - 50);
}

}  // namespace
}  // namespace tolka::rules

/*
 * Checks that equal seeds give equal sequences, that fractions fill [0, 1) evenly, and that
 * bounded integers stay in range.
 */
#include "runtime/system/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
    Random a(7);
    Random b(1);
    b.seed(7);
    std::vector<double> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(a.next());
        EXPECT_EQ(first.back(), b.next());
    }
    a.seed(7);
    for (double value : first) EXPECT_EQ(a.next(), value);
    Random other(8);
    EXPECT_NE(other.next(), first[0]);
}

TEST(RandomTest, FractionsStayInTheUnitIntervalAndSpreadEvenly) {
    Random random(12345);
    int buckets[10] = {};
    for (int i = 0; i < 100000; ++i) {
        const double value = random.next();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        // The asserts above keep the index within 0 to 9; a value of 1.0 would write past the
        // array.
        ++buckets[static_cast<int>(value * 10)];
    }
    for (int count : buckets) EXPECT_NEAR(count, 10000, 600);
}

TEST(RandomTest, NextIntCoversItsRange) {
    Random random(3);
    std::vector<int> seen(6, 0);
    // at() throws on an index outside 0 to 5; 6000 draws average 1000 a slot, so 800 leaves room
    // for chance.
    for (int i = 0; i < 6000; ++i) ++seen.at(random.nextInt(6));
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(random.nextInt(0), 0);
    EXPECT_EQ(random.nextInt(-4), 0);
    EXPECT_EQ(random.nextInt(1), 0);
}

}  // namespace
}  // namespace rt

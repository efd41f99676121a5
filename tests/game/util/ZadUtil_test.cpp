/*
 * Checks a shuffle with seeded random numbers, so that each run draws the same sequence, and an
 * int cell that returns what was stored without holding it in plain form.
 */
#include "game/util/ZadUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/util/ZadVar.h"

namespace tolka {
namespace {

TEST(ZadUtilTest, ShuffleKeepsTheElements) {
    rt::Random random(9);
    std::vector<int> empty;
    ZadUtil::shuffle(empty, random);
    EXPECT_TRUE(empty.empty());

    std::vector<int> one{7};
    ZadUtil::shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    ZadUtil::shuffle(list, random);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ZadUtilTest, ShuffleDoesExactlyNRandomSwaps) {
    // Replaying the same draws by hand gives the same order.
    std::vector<int> list{0, 1, 2, 3, 4};
    rt::Random random(21);
    ZadUtil::shuffle(list, random);
    std::vector<int> expected{0, 1, 2, 3, 4};
    rt::Random replay(21);
    // The order of the draws matters: two per swap, both over the whole list. The two may be
    // equal, and that swap then changes nothing.
    for (int i = 0; i < 5; ++i) {
        const int a = replay.nextInt(5);
        const int b = replay.nextInt(5);
        std::swap(expected[a], expected[b]);
    }
    EXPECT_EQ(list, expected);
}

TEST(ZadVarTest, HoldsAnyIntAndHidesIt) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    for (int value : {0, 1, -1, 5000, 2147483647, -2147483647 - 1}) {
        ZadVar cell(value);
        EXPECT_EQ(cell.get(), value);
        // The XOR flips four bits, so the second value differs from the first (0 becomes 85) and a
        // set that did nothing would show.
        cell.set(value ^ 0x55);
        EXPECT_EQ(cell.get(), value ^ 0x55);
    }
    // The plain value never appears in the cell's memory.
    ZadVar cell(123456);
    const auto* words = reinterpret_cast<const int*>(&cell);
    for (size_t i = 0; i < sizeof(ZadVar) / sizeof(int); ++i) EXPECT_NE(words[i], 123456);
}

}  // namespace
}  // namespace tolka

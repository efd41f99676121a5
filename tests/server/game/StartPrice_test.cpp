#include "server/game/StartPrice.h"

#include <gtest/gtest.h>

namespace tolka::server {
namespace {

TEST(StartPrice, AcceptsOnlyPricesOfPossibleSelections) {
    EconomySettings economy;
    struct Case {
        int64_t price;
        int playType;
        int furthest;
        bool valid;
    } cases[] = {
        {0, 0, 0, true},
        {900, 1, 0, true},  // Fix
        {900 + 800 + 700 + 700, 1, 0, true},
        {900 + 800 + 700 + 900 + 700, 0, 0, true},        // every item but the fruit
        {900 + 800 + 700 + 900 + 700 + 100, 0, 0, true},  // survival with the stage-0 fruit
        {900 + 800 + 700 + 900 + 700, 2, 0, true},        // time quest: the longer clock is sold
        {900 + 800 + 700 + 900 + 700, 3, 0, false},       // block quest: it is not
        {1000, 0, 10, true},                          // survival after every stage: the last fruit
        {900 + 800 + 700 + 700 + 1000, 1, 9, true},   // stage 9 fruit on the map
        {900 + 800 + 700 + 700 + 1000, 1, 3, false},  // the fruit of a stage not reached
        {300, 1, 3, true},
        {1, 0, 0, false},
        {-900, 1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartPrice::valid(economy, c.price, c.playType, c.furthest), c.valid)
            << c.price << " mode " << c.playType << " stage " << c.furthest;
}

}  // namespace
}  // namespace tolka::server

/*
 * Buys from a purse at a fixed price and follows what is left, refused and still owed.
 */
#include "game/play/PlayPurse.h"

#include <gtest/gtest.h>

namespace tolka {
namespace {

TEST(PlayPurseTest, SpendsOnlyWhatWasHeldAtSetUp) {
    PlayPurse purse;
    purse.reset(599);
    EXPECT_TRUE(purse.buy());
    EXPECT_TRUE(purse.buy());
    // Each buy takes 200: 599 - 400 = 199, one short of a third.
    EXPECT_EQ(purse.available(), 199);
    EXPECT_FALSE(purse.canBuy());
    EXPECT_FALSE(purse.buy());  // short: nothing charged
    EXPECT_EQ(purse.used(), 400);
    purse.settle();
    EXPECT_EQ(purse.used(), 0);
    purse.reset(200);
    EXPECT_TRUE(purse.buy());  // exactly the price
    EXPECT_EQ(purse.available(), 0);
}

}  // namespace
}  // namespace tolka

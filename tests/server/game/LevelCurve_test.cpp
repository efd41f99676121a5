/*
 * Checks levels on both sides of bracket edges.
 */
#include "server/game/LevelCurve.h"

#include <gtest/gtest.h>

namespace tolka::server {
namespace {

TEST(LevelCurve, LevelsAtTheBracketEdges) {
    // 37 is still level 2 and 38 is level 3; from 195258 on the level stays 99.
    struct Case {
        int64_t exp;
        int level;
    } cases[] = {{0, 1},    {1, 1},       {2, 2},       {37, 2},      {38, 3},      {637, 9},
                 {638, 10}, {195257, 98}, {195258, 99}, {200867, 99}, {200868, 99}, {9999999, 99}};
    for (const auto& c : cases) EXPECT_EQ(LevelCurve::levelFor(c.exp), c.level) << c.exp;
}

}  // namespace
}  // namespace tolka::server

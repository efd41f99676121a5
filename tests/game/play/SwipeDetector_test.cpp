/*
 * Checks how one touch, given as begin and end points with times in milliseconds, becomes a swipe
 * direction or none. The longer axis decides the direction, and end() uses up its begin(), so
 * another swipe needs a new one.
 */
#include "game/play/SwipeDetector.h"

#include <gtest/gtest.h>

namespace tolka {
namespace {

TEST(SwipeDetectorTest, Directions) {
    struct Case {
        float dx, dy;
        int ms;
        std::optional<Direction> dir;
    };
    // y grows downward, so a negative dy is UP. The 499 and 500 ms rows mark the time limit: 500
    // is already too long.
    const Case cases[] = {
        {-50, 10, 100, Direction::LEFT}, {50, -10, 100, Direction::RIGHT},
        {1, 0, 10, Direction::RIGHT},  // no minimum distance
        {10, -30, 100, Direction::UP},   {0, 5, 100, Direction::DOWN},
        {20, 20, 100, Direction::DOWN},  // equal distances count as vertical
        {-20, -20, 100, Direction::UP},  {0, 0, 100, std::nullopt},   // ended where it began
        {80, 0, 499, Direction::RIGHT},  {80, 0, 500, std::nullopt},  // too slow
    };
    for (const Case& c : cases) {
        SwipeDetector s;
        s.begin(200, 300, 1000);
        EXPECT_EQ(s.end(200 + c.dx, 300 + c.dy, 1000 + c.ms), c.dir) << c.dx << "," << c.dy;
    }
}

TEST(SwipeDetectorTest, AnEndWithoutABeginningDoesNothing) {
    SwipeDetector s;
    EXPECT_EQ(s.end(10, 10, 10), std::nullopt);
    s.begin(0, 0, 0);
    EXPECT_EQ(s.end(10, 0, 10), Direction::RIGHT);
    EXPECT_EQ(s.end(20, 0, 20), std::nullopt);  // one touch, one swipe
}

}  // namespace
}  // namespace tolka

#pragma once

#include <cstdint>

namespace tolka::test {

// Strawberry records, the count a player holds then and what a game's start makes of them. The
// client's tests check that the top bar shows this count and that the start request proposes
// this outcome; the server's tests that it charges exactly so (times relative to now).
struct StrawberryCase {
    const char* what;
    std::int64_t toFull;  // full time - now
    std::int64_t plus;
    int count;
    std::int64_t toFullAfterStart;  // unused when count is 0: the start is refused
    std::int64_t plusAfterStart;
};

inline constexpr StrawberryCase STRAWBERRY_CASES[] = {
    {"two bonus on a stock still growing", 1000, 2, 12, 0, 1},
    {"full for a while", -10, 0, 10, 360, 0},
    {"full this second", 0, 0, 10, 360, 0},
    {"one second short of full", 1, 0, 9, 361, 0},
    {"seven", 1000, 0, 7, 1360, 0},
    {"the last one", 3240, 0, 1, 3600, 0},
    {"none", 3600, 0, 0, 0, 0},
    {"further ahead than a whole stock", 9000, 0, 0, 0, 0},
};

}  // namespace tolka::test

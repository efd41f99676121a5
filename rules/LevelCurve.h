#pragma once

#include <array>
#include <cstdint>

namespace tolka::rules {

// The level curve the game client and the server both apply: the experience at which each of the
// levels 1 to 99 begins (entry 99 is where the top level's bar is full).
struct LevelCurve {
    static constexpr int MAX_LEVEL = 99;
    static constexpr std::array<std::int64_t, 100> THRESHOLDS = {
        0,      2,      38,     83,     139,    207,    294,    392,    508,    638,
        786,    958,    1148,   1358,   1578,   1818,   2078,   2358,   2658,   2988,
        3348,   3738,   4158,   4608,   5088,   5598,   6138,   6708,   7308,   7948,
        8628,   9348,   10108,  10908,  11748,  12628,  13548,  14508,  15508,  16558,
        17658,  18808,  20008,  21258,  22558,  23908,  25308,  26758,  28258,  29818,
        31438,  33118,  34858,  36658,  38518,  40438,  42418,  44458,  46558,  48728,
        50968,  53278,  55658,  58108,  60628,  63218,  65878,  68608,  71408,  74288,
        77248,  80288,  83408,  86608,  89888,  93248,  96688,  100208, 103808, 107498,
        111278, 115148, 119108, 123158, 127298, 131528, 135848, 140258, 144758, 149358,
        154058, 158858, 163758, 168758, 173858, 179058, 184358, 189758, 195258, 200868};

    // Level 1..99 of a total experience; a negative total (a broken record) is level 1.
    static constexpr int levelFor(std::int64_t exp) {
        if (exp < 0) return 1;
        for (int level = 1; level <= MAX_LEVEL; ++level)
            if (exp < THRESHOLDS[level]) return level;
        return MAX_LEVEL;
    }

    // Progress 0..1 inside the level of a total experience (full at the top).
    static constexpr double barFor(std::int64_t exp) {
        if (exp < 0) return 0.0;
        const int level = levelFor(exp);
        if (exp >= THRESHOLDS[MAX_LEVEL]) return 1.0;
        return static_cast<double>(exp - THRESHOLDS[level - 1]) /
               static_cast<double>(THRESHOLDS[level] - THRESHOLDS[level - 1]);
    }
};

}  // namespace tolka::rules

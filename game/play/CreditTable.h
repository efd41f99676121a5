#pragma once

#include <array>

namespace tolka {

// What a merged pair, a removed fruit, a bonus kind and a stage are worth.
struct CreditTable {
    static constexpr int MAX_PAIR = 13;

    // Time credit of a pair level in ms: 20 x 2^n.
    static constexpr int incTime(int pair) { return pair < 0 || pair > MAX_PAIR ? 0 : 20 << pair; }
    // Score credit of a pair level: 2^(n+1).
    static constexpr int incScore(int pair) { return pair < 0 || pair > MAX_PAIR ? 0 : 2 << pair; }

    // Gold for a pair: 5 x n for a new highest pair level, else 1.
    static constexpr int pairGold(int pair, bool newHighest) { return newHighest ? 5 * pair : 1; }
    // Experience for a new highest pair level (none for a repeat).
    static constexpr int pairExp(int pair) { return pair <= 5 ? 2 : (pair <= 9 ? 3 : 4); }

    // Full clock of a time quest by stage.
    static constexpr int timeQuestTime(int stage) {
        constexpr std::array<int, 5> first{3200, 6400, 12800, 25600, 51200};
        return stage >= 0 && stage < 5 ? first[stage] : 60000;
    }
    // Par time of a stage for the time bonus of the goal modes.
    static constexpr int par(int stage) {
        constexpr std::array<int, 10> table{6400,   12800,  25600,  51200,   102400,
                                            204800, 409600, 819200, 1825600, 3276800};
        return stage >= 0 && stage < 10 ? table[stage] : 0;
    }

    // What a bonus kind gives (kinds 1 to 12; anything else gives nothing).
    struct PlusEffect {
        int gold = 0;
        int clockMs = 0;
        int combo = 0;
        int score = 0;
    };
    static constexpr PlusEffect plusEffect(int kind) {
        if (kind >= 1 && kind <= 3) return {10 * kind, 0, 0, 0};
        if (kind >= 4 && kind <= 6) return {0, 500 * (kind - 3), 0, 0};
        if (kind >= 7 && kind <= 9) return {0, 0, kind - 6, 0};
        if (kind >= 10 && kind <= 12) return {0, 0, 0, 100 * (kind - 9)};
        return {};
    }
};

}  // namespace tolka

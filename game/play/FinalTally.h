#pragma once

namespace tolka {

// The tallies of a finished game, in the order the result popup takes them.
struct FinalTally {
    // What the game hands in.
    struct Input {
        int mode = 0;
        int stage = 0;
        int score = 0;
        int playTotalMs = 0;
        int maxCombo = 0;
        int playerLevel = 1;  // before this game's experience
        int gold = 0;
        int exp = 0;
        double scoreFactor = 0;  // character bonuses
        double expFactor = 0;
        bool clear = false;
    };

    int finalScore = 0;
    int score = 0;
    int timeBonus = 0;
    int comboBonus = 0;
    int levelBonus = 0;
    int maxCombo = 0;
    int playTime = 0;
    int gold = 0;
    int exp = 0;
    bool levelUp = false;  // decided by the caller against the record
    bool clear = false;    // always set in survival

    static FinalTally compute(const Input& in);
};

}  // namespace tolka

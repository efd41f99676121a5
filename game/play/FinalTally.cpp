/*
 * Computes the end-of-game figures from one input, without changing it. The bonuses come first, as
 * the final score sums and then scales them.
 */
#include "game/play/FinalTally.h"

#include <cmath>

#include "game/play/CreditTable.h"
#include "game/play/PlayMode.h"

namespace tolka {

FinalTally FinalTally::compute(const Input& in) {
    FinalTally t;
    t.score = in.score;
    t.maxCombo = in.maxCombo;
    t.playTime = in.playTotalMs;
    t.gold = in.gold;
    const bool survival = in.mode == PlayMode::SURVIVAL;
    if (survival) {
        t.timeBonus = in.playTotalMs / 1000;
    } else {
        // Stage 2 has par 25600, so 20000 ms played gives 56. Stages outside the table have par 0
        // and earn nothing.
        const int left = CreditTable::par(in.stage) - in.playTotalMs;
        t.timeBonus = left > 0 ? left / 100 : 0;
    }
    t.comboBonus = in.maxCombo * 20;
    // Double precision in this order: level 29 with score 100 gives 28.
    t.levelBonus = static_cast<int>(std::floor(in.playerLevel * 0.01 * in.score));
    // Rounded up after scaling: 1230 points with factor 0.5 give 1845.
    t.finalScore = static_cast<int>(
        std::ceil((1 + in.scoreFactor) * (in.score + t.timeBonus + t.comboBonus + t.levelBonus)));
    t.exp = static_cast<int>(std::ceil((1 + in.expFactor) * in.exp));
    t.clear = survival || in.clear;
    return t;
}

}  // namespace tolka

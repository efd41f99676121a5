/*
 * Looks up the rewards of merged pair levels in CreditTable and adds them up, with experience
 * granted only when a pair beats the highest level so far.
 */
#include "game/play/ScoreKeeper.h"

#include <cmath>

#include "game/play/CreditTable.h"

namespace tolka {

void ScoreKeeper::reset() {
    _score = _gold = _exp = _maxMis = 0;
}

int ScoreKeeper::addPairScore(int pair, bool fever, double feverMul) {
    const int base = CreditTable::incScore(pair);
    const int credit = fever ? static_cast<int>(std::ceil(base * feverMul)) : base;
    _score += credit;
    return credit;
}

void ScoreKeeper::creditPair(int pair) {
    // Strictly greater: with _maxMis at 5, another pair of 5 earns no experience.
    const bool newHighest = pair > _maxMis;
    _gold += CreditTable::pairGold(pair, newHighest);
    if (newHighest) {
        _maxMis = pair;
        _exp += CreditTable::pairExp(pair);
    }
}

}  // namespace tolka

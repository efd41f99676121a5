/*
 * Turns an equipped character into game bonuses: some kinds give a slot a chance of special
 * fruits, others add to running totals. The sums accumulate, so each slot should be added once to
 * a fresh object.
 */
#include "game/play/CharBonus.h"

#include "rules/Characters.h"

namespace tolka {

// The slot indexes two-element arrays unchecked.
void CharBonus::add(int slot, const Slot& entry, bool timed) {
    using rules::Characters;
    const Characters::Entry row{entry.kind, entry.grade, entry.gradeNum, entry.lvNum};
    const double level = Characters::levelBonus(row, entry.myLv);
    const double chance = Characters::specialChance(row, entry.myLv);
    auto special = [&](int kind) {
        _odds.probability[slot] = chance;
        _odds.kind[slot] = kind;
    };
    switch (entry.kind) {
        case Characters::DONDON:
            // Grade 0 gives kind 4, worth 500 ms in CreditTable::plusEffect, which is of use only
            // with a clock.
            if (timed) special(4 + entry.grade);
            break;
        case Characters::ROONEY:
            special(1 + entry.grade);
            break;
        case Characters::BONBON:
            special(10 + entry.grade);
            break;
        case Characters::MINGKY:
            special(7 + entry.grade);
            break;
        case Characters::BEBE:
            // Seconds to milliseconds: 2.5 adds 2500.
            if (timed) _maxTimeAdd += static_cast<int>(level * 1000);
            break;
        case Characters::KONANG:
            // A percentage of 1000 ms, whatever window is in use: 5 adds 50.
            _comboAdd += static_cast<int>(1000 * (level * 0.01));
            break;
        case Characters::ADOL:
            _expFactor += level * 0.01;
            break;
        case Characters::SHASHA:
            _feverMulAdd += level * 0.01;
            break;
        case Characters::YUYU:
            _scoreFactor += level * 0.01;
            break;
        default:
            break;
    }
}

}  // namespace tolka

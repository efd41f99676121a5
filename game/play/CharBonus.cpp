#include "game/play/CharBonus.h"

namespace tolka {

void CharBonus::add(int slot, const Slot& entry, bool timed) {
    const double level = entry.gradeNum + entry.lvNum * (entry.myLv - 1);
    const double chance = entry.lvNum * entry.myLv;
    auto special = [&](int kind) {
        _odds.probability[slot] = chance;
        _odds.kind[slot] = kind;
    };
    switch (entry.kind) {
        case DONDON:
            if (timed) special(4 + entry.grade);
            break;
        case ROONEY:
            special(1 + entry.grade);
            break;
        case BONBON:
            special(10 + entry.grade);
            break;
        case MINGKY:
            special(7 + entry.grade);
            break;
        case BEBE:
            if (timed) _maxTimeAdd += static_cast<int>(level * 1000);
            break;
        case KONANG:
            _comboAdd += static_cast<int>(1000 * (level * 0.01));
            break;
        case ADOL:
            _expFactor += level * 0.01;
            break;
        case SHASHA:
            _feverMulAdd += level * 0.01;
            break;
        case YUYU:
            _scoreFactor += level * 0.01;
            break;
        default:
            break;
    }
}

}  // namespace tolka

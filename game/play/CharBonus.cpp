#include "game/play/CharBonus.h"

#include "game/manager/CharMgr.h"

namespace tolka {

void CharBonus::add(int slot, const Slot& entry, bool timed) {
    const double level = entry.gradeNum + entry.lvNum * (entry.myLv - 1);
    const double chance = entry.lvNum * entry.myLv;
    auto special = [&](int kind) {
        _odds.probability[slot] = chance;
        _odds.kind[slot] = kind;
    };
    switch (entry.kind) {
        case CharMgr::DONDON:
            if (timed) special(4 + entry.grade);
            break;
        case CharMgr::ROONEY:
            special(1 + entry.grade);
            break;
        case CharMgr::BONBON:
            special(10 + entry.grade);
            break;
        case CharMgr::MINGKY:
            special(7 + entry.grade);
            break;
        case CharMgr::BEBE:
            if (timed) _maxTimeAdd += static_cast<int>(level * 1000);
            break;
        case CharMgr::KONANG:
            _comboAdd += static_cast<int>(1000 * (level * 0.01));
            break;
        case CharMgr::ADOL:
            _expFactor += level * 0.01;
            break;
        case CharMgr::SHASHA:
            _feverMulAdd += level * 0.01;
            break;
        case CharMgr::YUYU:
            _scoreFactor += level * 0.01;
            break;
        default:
            break;
    }
}

}  // namespace tolka

#include "game/manager/CharData.h"

#include "game/manager/CharMgr.h"

namespace tolka {

bool CharData::isSpecialFruitKind() const {
    return charKind == CharMgr::DONDON || charKind == CharMgr::ROONEY ||
           charKind == CharMgr::BONBON;
}

double CharData::levelBonus() const {
    return gradeNum + (myLv - 1) * lvNum;
}

double CharData::specialChance() const {
    return lvNum * myLv;
}

}  // namespace tolka

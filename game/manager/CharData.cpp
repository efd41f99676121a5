/*
 * Works out the bonuses of one catalogue entry by rebuilding its row and handing it to
 * rules::Characters with the owned level, so no formula lives here.
 */
#include "game/manager/CharData.h"

#include "rules/Characters.h"

namespace tolka {

bool CharData::isSpecialFruitKind() const {
    return rules::Characters::isSpecialFruitKind(charKind);
}

double CharData::levelBonus() const {
    return rules::Characters::levelBonus(entry(), myLv);
}

double CharData::specialChance() const {
    return rules::Characters::specialChance(entry(), myLv);
}

rules::Characters::Entry CharData::entry() const {
    return {charKind, grade, gradeNum, lvNum};
}

}  // namespace tolka

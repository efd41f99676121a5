#pragma once

#include "rules/Characters.h"

namespace tolka {

// One entry of the character catalogue; only the owned level changes.
struct CharData {
    int idx = 0;          // catalogue index 0..23, also the position in the save string
    int charKind = 0;     // character kind (rules::Characters::DONDON ...)
    int grade = 0;        // 0..2, higher is rarer
    int maxLv = 5;        // highest level
    int myLv = 0;         // owned level, 0 = not owned
    double gradeNum = 0;  // base bonus
    double lvNum = 0;     // bonus step per owned level

    // True for the kinds whose bonus comes through special fruits.
    bool isSpecialFruitKind() const;
    // Bonus of the non-fruit kinds at the owned level: gradeNum + (myLv - 1) * lvNum.
    double levelBonus() const;
    // Chance (0..1) that a spawned fruit becomes this entry's special fruit.
    double specialChance() const;
    // The catalogue row this entry was made from.
    rules::Characters::Entry entry() const;
};

}  // namespace tolka

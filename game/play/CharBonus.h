#pragma once

#include "game/play/BonusOdds.h"

namespace tolka {

// What the two equipped characters add to one game.
class CharBonus {
  public:
    // One equipped catalogue entry (kinds as in rules/Characters.h).
    struct Slot {
        int kind = 0;
        int grade = 0;
        int myLv = 0;
        double gradeNum = 0;
        double lvNum = 0;
    };

    // Adds the character of a slot (0 or 1); `timed` tells whether the game has a clock.
    void add(int slot, const Slot& entry, bool timed);

    const BonusOdds& odds() const { return _odds; }
    int maxTimeAdd() const { return _maxTimeAdd; }    // ms added to the full clock
    int comboWindowAdd() const { return _comboAdd; }  // ms added to the combo window
    double expFactor() const { return _expFactor; }
    double feverMulAdd() const { return _feverMulAdd; }
    double scoreFactor() const { return _scoreFactor; }

  private:
    BonusOdds _odds;
    int _maxTimeAdd = 0;
    int _comboAdd = 0;
    double _expFactor = 0;
    double _feverMulAdd = 0;
    double _scoreFactor = 0;
};

}  // namespace tolka

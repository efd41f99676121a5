#pragma once

#include <cstdint>

namespace tolka {

// Combo counting and the fever mode a chain of combos starts. The fever timer is a deadline on
// the time handed in; every call first lets a due deadline fire.
class ComboFever {
  public:
    static constexpr int COMBO_DELAY_DEFAULT = 1000;
    static constexpr int COMBO_DELAY_ITEM = 1300;  // the Combo time item: 1.3 x, rounded up
    static constexpr int FEVER_COUNT_DEFAULT = 10;
    static constexpr int FEVER_COUNT_ITEM = 5;
    static constexpr double FEVER_DEFAULT_MUL = 2.0;
    static constexpr int CON_FEVER_TIME = 10000;

    // The outcome of counting a merging move.
    struct Check {
        bool counted = false;  // within the window: show a popup with `count`
        int count = 0;
        bool feverStarted = false;
        bool feverEnded = false;  // a due fever deadline fired before the count
    };

    // A new game: count, highest and last moment 0, fever off.
    void reset(int window, int feverCount, double feverMul);
    // Counts a merging move that did not reach the goal.
    Check check(std::int64_t now);
    // Combo bonus of a special fruit: only raises the count.
    void addCombo(int n) { _comboNum += n; }
    // Starts fever; a continue fever lasts CON_FEVER_TIME before the usual window applies.
    void startFever(std::int64_t now, bool continueFever);
    // Lets a due fever deadline fire; true when fever ended now.
    bool update(std::int64_t now);
    // Fever off at once (the game is left).
    void stopFever();

    bool fever() const { return _feverFlag; }
    bool continueFever() const { return _conFeverFlag; }
    int comboNum() const { return _comboNum; }
    int maxCombo() const { return _maxCombo; }
    int window() const { return _comboDelay; }
    int feverCount() const { return _feverCount; }
    double feverMul() const { return _feverMul; }

  private:
    int _comboDelay = COMBO_DELAY_DEFAULT;
    int _feverCount = FEVER_COUNT_DEFAULT;
    double _feverMul = FEVER_DEFAULT_MUL;
    int _comboNum = 0;
    int _maxCombo = 0;
    std::int64_t _comboT = 0;
    bool _feverFlag = false;
    bool _conFeverFlag = false;
    bool _timerArmed = false;
    std::int64_t _feverDue = 0;
};

}  // namespace tolka

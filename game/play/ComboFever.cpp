/*
 * Counts merges that follow each other within a window and runs fever from that count. State
 * changes only when a method is handed a time, so callers should use one clock and call update()
 * regularly for fever to end promptly.
 */
#include "game/play/ComboFever.h"

#include <algorithm>

namespace tolka {

void ComboFever::reset(int window, int feverCount, double feverMul) {
    _comboDelay = window;
    _feverCount = feverCount;
    _feverMul = feverMul;
    _comboNum = _maxCombo = 0;
    _comboT = 0;
    _feverFlag = _conFeverFlag = _timerArmed = false;
    _feverDue = 0;
}

ComboFever::Check ComboFever::check(std::int64_t now) {
    Check result;
    result.feverEnded = update(now);
    // A late merge opens a new window but counts 0 itself. With a window of 1000, merges at 3000,
    // 5000 and 5800 leave the count at 1.
    if (now - _comboT > _comboDelay) {
        _comboNum = 0;
        _comboT = now;
        return result;
    }
    ++_comboNum;
    _maxCombo = std::max(_maxCombo, _comboNum);
    // At least, not equal, since addCombo() can jump past the threshold.
    if (_comboNum >= _feverCount && !_feverFlag) {
        startFever(now, false);
        result.feverStarted = true;
    }
    result.counted = true;
    result.count = _comboNum;
    // Each counted merge pushes the deadline on, except during a continue fever.
    if (_feverFlag && !_conFeverFlag) {
        _feverDue = now + _comboDelay;
        _timerArmed = true;
    }
    _comboT = now;
    return result;
}

void ComboFever::startFever(std::int64_t now, bool continueFever) {
    _feverFlag = true;
    if (continueFever) {
        _feverDue = now + CON_FEVER_TIME;
        _timerArmed = true;
        _conFeverFlag = true;
    }
}

bool ComboFever::update(std::int64_t now) {
    while (_timerArmed && now >= _feverDue) {
        if (_conFeverFlag) {
            // The timer restarts when it fires, so the next window counts from the deadline.
            _conFeverFlag = false;
            // A continue fever begun at 0 passes to a deadline of 11000 with a window of 1000; an
            // update at 12000 fires both.
            _feverDue += _comboDelay;
            continue;
        }
        _timerArmed = false;
        if (_feverFlag) {
            _feverFlag = false;
            return true;
        }
    }
    return false;
}

void ComboFever::stopFever() {
    _feverFlag = _conFeverFlag = _timerArmed = false;
}

}  // namespace tolka

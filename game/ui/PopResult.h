#pragma once

#include <functional>

#include "game/play/FinalTally.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class Image;
class MovieClip;
class Quad;
}  // namespace rt

namespace tolka {

class NumObj;

// The result of a finished game: the tallies count up one after another, then home and
// restart (only home after a won quest, whose reward label shows instead).
class PopResult : public rt::Sprite {
  public:
    // What the play screen does on each button.
    struct Choices {
        std::function<void()> home;
        std::function<void()> restart;
    };

    explicit PopResult(Choices choices);

    void init(const FinalTally& tally);
    void destroy();

    NumObj* finalScore() const { return _finalScore; }
    NumObj* bestScore() const { return _bestScore; }
    NumObj* goldNum() const { return _gold; }
    NumObj* expNum() const { return _exp; }
    NumObj* comboNum() const { return _maxCombo; }
    NumObj* minutes() const { return _minutes; }
    NumObj* seconds() const { return _seconds; }
    rt::MovieClip* label() const { return _label; }
    rt::Image* newBest() const { return _newBest; }
    rt::Button* homeBtn() const { return _home; }
    rt::Button* restartBtn() const { return _restart; }
    bool newBestFlag() const { return _newBestFlag; }

  private:
    NumObj* number(int digits, int style, float x, float y);
    // Runs a display to a value over 0.3 s, `delayMs` after the popup opened.
    void countUp(NumObj* display, int value, int delayMs);
    void finalStep();
    void showButtons();
    void setPlayTime(double ms);

    Choices _choices;
    FinalTally _tally;
    bool _newBestFlag = false;
    rt::Quad* _backdrop = nullptr;
    rt::Sprite* _panel = nullptr;
    NumObj* _finalScore = nullptr;
    NumObj* _bestScore = nullptr;
    rt::MovieClip* _label = nullptr;
    rt::Image* _newBest = nullptr;
    NumObj* _levelBonus = nullptr;
    NumObj* _comboBonus = nullptr;
    NumObj* _timeBonus = nullptr;
    NumObj* _maxCombo = nullptr;
    NumObj* _minutes = nullptr;
    NumObj* _seconds = nullptr;
    NumObj* _gold = nullptr;
    NumObj* _exp = nullptr;
    rt::Button* _home = nullptr;
    rt::Button* _restart = nullptr;
    rt::Image* _levelUp = nullptr;
    double _playTime = 0;
};

}  // namespace tolka

#pragma once

#include <array>

#include "game/objects/Motion.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class MovieClip;
}  // namespace rt

namespace tolka {

class NumObj;
class TimerObj;

// The displays above the board: the score panel, the stage number with its goal picture and
// locks, the clock and the icons of the items in use. Laid out by mode.
class PlayHud : public rt::Sprite {
  public:
    // Icons of the items in use.
    static constexpr int ICON_COMBO = 0;
    static constexpr int ICON_FEVER = 1;
    static constexpr int ICON_REMOVE = 2;

    PlayHud();

    // Places the pieces for a mode and stage; `passed` tells that the stage was won before.
    void layout(int mode, int stage, bool passed);
    // The score display at 0 at once.
    void resetScore();
    // The score display runs to a new score.
    void runScore(int score);
    void showIcon(int icon, bool shown);

    TimerObj* timerObj() const { return _timerObj; }
    NumObj* scoreNum() const { return _scoreNum; }

  private:
    rt::Image* _scoreBg = nullptr;
    NumObj* _scoreNum = nullptr;
    Motion _scoreRun;
    rt::MovieClip* _misNum = nullptr;
    rt::Image* _lockB = nullptr;
    rt::MovieClip* _openImg = nullptr;
    rt::Image* _lockF = nullptr;
    TimerObj* _timerObj = nullptr;
    std::array<rt::Image*, 3> _icons{};
};

}  // namespace tolka

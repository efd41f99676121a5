#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class Image;
}

namespace tolka {

class NumObj;

// The clock display of a timed game: seconds and hundredths, and a bar of the time left.
class TimerObj : public rt::Sprite {
  public:
    TimerObj();

    // Bar at full width, then the time.
    void init(int fullMs);
    void setTime(int ms);
    void setBar(double fraction);

    NumObj* seconds() const { return _sec; }
    NumObj* hundredths() const { return _hund; }
    rt::Sprite* barClip() const { return _barClip; }
    float barWidth() const { return _barWidth; }

    const char* typeName() const override { return "TimerObj"; }

  private:
    NumObj* _sec = nullptr;
    NumObj* _hund = nullptr;
    rt::Sprite* _barClip = nullptr;
    float _barWidth = 0;
    float _barHeight = 0;
};

}  // namespace tolka

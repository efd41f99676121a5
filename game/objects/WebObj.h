#pragma once

#include "game/objects/Motion.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
}

namespace tolka {

// The fix marker over the fixed cell, showing the level of the fruit in it.
class WebObj : public rt::Sprite {
  public:
    WebObj();

    // Level hidden.
    void init();
    // Shows the level clip at frame (fruit level - 1) and pops the marker.
    void setNum(int frame);
    // The marker lands on its cell (the Fix item's pick).
    void land();

    rt::MovieClip* levelClip() const { return _num; }

    const char* typeName() const override { return "WebObj"; }

  private:
    rt::MovieClip* _num = nullptr;
    Motion _pop;
};

}  // namespace tolka

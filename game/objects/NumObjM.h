#pragma once

#include <array>

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
}

namespace tolka {

// Up to three digits centred on the origin (0..999, larger values show 999): the top bar's
// level and strawberry counts. Style 0 "numObjY", style 1 "numObjTB".
class NumObjM : public rt::Sprite {
  public:
    static constexpr int MAX_VALUE = 999;

    explicit NumObjM(int style = 0);

    void init() { setNum(0); }
    int num() const { return _num; }
    void setNum(double value);

    rt::MovieClip* digitClip(int index) const { return _digits[index]; }

  private:
    std::array<rt::MovieClip*, 3> _digits{};
    int _num = -1;
};

}  // namespace tolka

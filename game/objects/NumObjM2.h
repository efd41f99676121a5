#pragma once

#include "runtime/display/Sprite.h"

namespace tolka {

class NumObj;

// A NumObj centred on the origin that shrinks to a small scale from three digits on: the rank
// of a ranking row.
class NumObjM2 : public rt::Sprite {
  public:
    NumObjM2(int digitCount, int style = 0, bool showLeadingZeros = true, float smallScale = 0.7f);

    // Value 0; measures the inner display for the placement.
    void init();
    int num() const { return _num; }
    void setNum(double value);

    NumObj* inner() const { return _inner; }

  private:
    NumObj* _inner = nullptr;
    float _smallScale;
    float _innerWidth = 0;
    int _num = 0;
};

}  // namespace tolka

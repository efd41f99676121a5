#pragma once

#include <array>

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
}

namespace tolka {

// A few digit clips of the first game atlas placed by the caller, for the popups whose digits
// move with the number of places (time and combo popups).
template <int N>
class DigitRow {
  public:
    // Adds N clips of the digit sequence to parent at height y.
    void build(rt::Sprite& parent, const char* sequence, float y);
    // Shows digit d (0..9) in clip i at x.
    void show(int i, int d, float x);
    void hide(int i);
    rt::MovieClip* clip(int i) const { return _clips[i]; }

  private:
    std::array<rt::MovieClip*, N> _clips{};
};

}  // namespace tolka

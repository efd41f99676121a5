#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
}

namespace tolka {

// A number drawn with atlas digit frames, one clip per position from the highest on the left to
// the units on the right. Styles choose the digit sequence, its atlas and the overlap of digits.
class NumObj : public rt::Sprite {
  public:
    static constexpr int STYLE_COUNT = 10;

    NumObj(int digitCount, int style = 0, bool showLeadingZeros = true);

    // Value 0.
    void init() { setNum(0); }
    int num() const { return _num; }
    // A value below 0 shows 0; a fraction is cut off; more digits than positions show the lowest.
    void setNum(double value);

    int digitCount() const { return static_cast<int>(_digits.size()); }
    // Width of all positions, shown or not.
    float fullWidth() const;
    // Width of the positions shown, which stand at the right end of all of them.
    float shownWidth() const;
    // The clip of position p (0 = units).
    rt::MovieClip* digitClip(int position) const { return _digits[position]; }
    // The overlap of the digits of a style, in points.
    static float overlapOf(int style);
    // Dumps show the number as text.
    std::optional<std::string> text() const override { return std::to_string(_num); }

  private:
    std::vector<rt::MovieClip*> _digits;  // indexed by position, 0 = units
    bool _showLeadingZeros;
    float _digitWidth = 0;
    float _overlap = 0;
    int _num = -1;
};

}  // namespace tolka

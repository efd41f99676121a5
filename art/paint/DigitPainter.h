#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// Digit strips: frame n shows the digit n; frames past 9 show the glyphs of `extra`
// ('/'-separated, e.g. "+/:/x"). Params: color, outline, extra.
class DigitPainter {
  public:
    static void paint(Canvas& c, const Entry& e, int frame);
};

}  // namespace art

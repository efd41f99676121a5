#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// Buttons and tabs: a rounded body with an optional icon and a label.
// Params: color, shape (pill|round|square), icon, states (frames per text: 2 for tabs,
// frame 2n not selected, 2n+1 selected), grey (frame numbers drawn disabled, '/'-separated),
// textcolor, textsize, plus (1: a green add badge at the right end).
class ButtonPainter {
  public:
    static void paint(Canvas& c, const Entry& e, int frame);
};

}  // namespace art

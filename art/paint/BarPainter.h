#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// Gauge fills: a rounded bar with a glossy stripe, coloured from `color` (left) to `color2`.
class BarPainter {
  public:
    static void paint(Canvas& c, const Entry& e, int frame);
};

}  // namespace art

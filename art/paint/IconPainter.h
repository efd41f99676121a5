#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// A pictogram, optionally on a round or square plate, optionally with a caption under it.
// Params: icon (one name, or '/'-separated names by frame), plate (none|round|square),
// color (plate colour), text (caption) from the entry's texts.
class IconPainter {
  public:
    static void paint(Canvas& c, const Entry& e, int frame);
};

}  // namespace art

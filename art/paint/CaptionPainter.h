#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// Lettering: big captions (ready, go, time up...), labels and prompts.
// Params: color (letters), outline, plate (none|pill|ribbon|burst|board), platecolor,
// textsize, align (left|center|right), bold (0|1); layout=pieces sets "text@x:width" spans
// with "[links]" underlined in linkcolor.
class CaptionPainter {
  public:
    static void paint(Canvas& c, const Entry& e, int frame);
};

}  // namespace art

#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// Screen backgrounds and overlays: a vertical gradient (top, bottom) with layers from
// `layers` ('+'-separated; each may differ by frame): bubbles, hills, rays, waves,
// vignette, sparkles, stripes, sun, clouds, topglow (a glow along the top edge), sparkband
// (sparkles in the top band). Params: top, bottom, accent, seed, alpha.
class BackdropPainter {
  public:
    static void paint(Canvas& c, const Entry& e, int frame);
};

}  // namespace art

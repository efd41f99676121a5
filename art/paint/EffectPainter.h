#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// Frame-animated effects; frame f of n is drawn at time t = f / (n - 1).
// fx: burst, blast, ring, twinkle, rays, confetti, stars, splash, water, wave, glint,
// lock, chestwait, chestopen. Params: color, color2, flat (ring squash).
class EffectPainter {
  public:
    static void paint(Canvas& c, const Entry& e, int frame);
};

}  // namespace art

#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// Map islands: a sandy shore under a grassy crown with the stage's fruit trees; later
// stages grow taller and lusher, the last one a mountain. Params: stage (0-9), size
// (islet for the small quest islets, rock for a bare reef), grey (1 for a locked look),
// twinkle (1: a sparkle rises and fades over the clip's frames).
class IslandPainter {
  public:
    static void paint(Canvas& c, const Entry& e, int frame);
};

}  // namespace art

#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// The fourteen fruit levels and the obstacle block (level 15). Each level has its own
// colour and silhouette; the tile beneath grows richer with the level (ring, studs, gold
// rim, rays). Frame f shows level f + 1 + `from` (param, default 0); `tile=0` leaves the
// tile out (item pictures, markers); `level=N` pins every frame to one level.
class FruitPainter {
  public:
    static constexpr int kObstacle = 15;
    static void paint(Canvas& c, const Entry& e, int frame);
    // One fruit of `level` into box b (square), without tile.
    static void fruit(Canvas& c, int level, const Box& b);
    static Color colorOf(int level);
};

}  // namespace art

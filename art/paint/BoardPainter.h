#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// Trays with wells: the play board (rows x cols wells on a cell pitch) and any grid plate.
// Params: rows, cols, pitchx, pitchy (cell centre spacing), ox, oy (first cell centre in the
// picture), well (well size), color (tray), wellcolor.
class BoardPainter {
  public:
    static void paint(Canvas& c, const Entry& e, int frame);
};

}  // namespace art

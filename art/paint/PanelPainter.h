#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// Popup panels and plates: a coloured frame around a cream sheet, with an optional title
// ribbon carrying the entry's text. Params: color (frame), sheet (inner colour), title
// (ribbon colour, present when the entry has a text), style (popup|plate|sheet|bar),
// radius (corner step), inset (frame width), top (empty band above the panel), icon (left
// pictogram), track (x:y:w:h dark gauge slot), buy (x where a ruby price pill starts),
// marks (icon@x:y/... pictogram labels), layout=labels (texts are title + text@x:y labels).
class PanelPainter {
  public:
    static void paint(Canvas& c, const Entry& e, int frame);
};

}  // namespace art

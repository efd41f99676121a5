/*
 * Draws a shadowed tray and over it a grid of hollow wells, from back to front, since each layer
 * paints over the last. The layout comes from the entry's parameters alone; the frame number is
 * ignored.
 */
#include "art/paint/BoardPainter.h"

namespace art {

void BoardPainter::paint(Canvas& c, const Entry& e, int) {
    Box all = c.bounds();
    Color tray = e.color("color", "wood");
    Color well = e.color("wellcolor", "cream");
    Box body{all.x + 2, all.y + 2, all.w - 4, all.h - 8};
    c.contactShadow(all);
    c.roundRect(body, Canvas::radius(3));
    c.body(tray, body, Canvas::outlineFor(body.w));
    c.roundRect(body, Canvas::radius(3));
    c.gloss(body, 0.2);
    int rows = int(e.number("rows", 4)), cols = int(e.number("cols", 4));
    double px = e.number("pitchx", 109), py = e.number("pitchy", 110);
    double ox = e.number("ox", 67), oy = e.number("oy", 68), s = e.number("well", 100);
    cairo_t* cr = c.cr();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            // ox and oy are centres, so half the well size comes off: with the defaults, column 1
            // starts at 67 + 109 - 50 = 126.
            Box w{ox + j * px - s / 2, oy + i * py - s / 2, s, s};
            c.roundRect(w, Canvas::radius(2));
            Color face = (i + j) % 2 ? well : well.darker(0.05);
            c.flat(face, 2, tray.darker(0.4));
            // An inner shade at the top makes each well read as a hollow.
            cairo_save(cr);
            c.roundRect(w, Canvas::radius(2));
            cairo_clip(cr);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, w.y, 0, w.y + s * 0.25);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.15, 0.1, 0.25);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.15, 0.1, 0);
            cairo_set_source(cr, g);
            // Fills the whole clip, but below the top quarter the gradient stays at its last stop,
            // alpha 0.
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
        }
}

}  // namespace art

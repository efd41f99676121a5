/*
 * Paints a pill-shaped bar as a left-to-right gradient, a darker outline and a gloss, keeping
 * nothing between calls.
 */
#include "art/paint/BarPainter.h"

namespace art {

void BarPainter::paint(Canvas& c, const Entry& e, int frame) {
    Box b = c.bounds().inset(1);
    Color left = e.colorFor("color", frame, "lime"), right = e.colorFor("color2", frame, "green");
    cairo_t* cr = c.cr();
    c.roundRect(b, b.h / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(b.x, 0, b.x + b.w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, left.r, left.g, left.b);
    cairo_pattern_add_color_stop_rgb(g, 1, right.r, right.g, right.b);
    cairo_set_source(cr, g);
    // Keeps the path for the outline below; that stroke then consumes it, so the gloss needs it
    // laid again.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, right.darker(0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    c.roundRect(b, b.h / 2);
    c.gloss(b, 0.6);
}

}  // namespace art

/*
 * Paints a backdrop from an entry's parameters: an optional vertical gradient, then the named
 * layers from left to right, each over the one before. Everything is drawn into a group, which is
 * put on the canvas once with the overall alpha. The scattering layers share one seeded generator,
 * so a picture repeats exactly, but adding, removing or reordering such a layer also moves the
 * marks of those after it.
 */
#include "art/paint/BackdropPainter.h"

#include <cmath>
#include <sstream>

#include "art/draw/Icons.h"
#include "art/draw/Palette.h"

namespace art {
namespace {

// A small fixed-seed generator so every layer scatters the same way on every build.
struct Scatter {
    unsigned state;
    // Unsigned overflow wraps by definition, which gives the modulus of this linear congruential
    // step. The weaker low eight bits are dropped, and the remaining 24 are divided by 2^24, so
    // the result is at least 0 and below 1.
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24);
    }
};

void gradient(cairo_t* cr, const Box& b, const Color& top, const Color& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(g);
}

void bubbles(Canvas& c, const Box& b, const Color& accent, Scatter& rnd) {
    // One bubble per 9000 square units: 900 by 1000 gives 100, and a smaller area than 9000 gives
    // none.
    int n = int(b.w * b.h / 9000);
    for (int i = 0; i < n; ++i) {
        double r = 6 + rnd.next() * 26, x = rnd.next() * b.w, y = rnd.next() * b.h;
        c.ellipse({x - r, y - r, 2 * r, 2 * r});
        setColor(c.cr(), accent.withAlpha(0.10 + rnd.next() * 0.12));
        cairo_fill(c.cr());
    }
}

void hills(Canvas& c, const Box& b, const Color& accent) {
    cairo_t* cr = c.cr();
    for (int layer = 0; layer < 2; ++layer) {
        // The second layer starts lower, at 86% of the height instead of 78%, and is drawn in
        // front.
        double base = b.y + b.h * (0.78 + 0.08 * layer);
        cairo_move_to(cr, b.x, b.y + b.h);
        cairo_line_to(cr, b.x, base);
        // With a width of 400 the curve points lie at 50, 150, 250, 350 and 450, so the outline
        // runs past the right edge before it closes. Adding the layer to the parity puts one
        // layer's rises over the other's dips.
        for (int i = 0; i <= 4; ++i) {
            double x = b.x + b.w * (i + 0.5) / 4, dip = (i + layer) % 2 ? -40 : 25;
            cairo_curve_to(cr, x - b.w / 8, base + dip, x - b.w / 16, base + dip, x, base);
        }
        cairo_line_to(cr, b.x + b.w, b.y + b.h);
        cairo_close_path(cr);
        Color col = layer ? accent : accent.lighter(0.3);
        c.body(col, {b.x, base - 40, b.w, b.h - base + 40}, 2.5);
    }
}

void rays(Canvas& c, const Box& b, const Color& accent, int frame) {
    cairo_t* cr = c.cr();
    // The diagonal is long enough to carry the rays past every corner.
    double cx = b.cx(), cy = b.y + b.h * 0.42, len = std::hypot(b.w, b.h);
    const int count = 16;
    // Rays and gaps are both pi / 16 wide, so frame 1 fills the gaps of frame 0, and frame 2 looks
    // like frame 0 again.
    double turn = frame * M_PI / count;
    for (int i = 0; i < count; ++i) {
        double a0 = turn + i * 2 * M_PI / count, a1 = a0 + M_PI / count;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + len * std::cos(a0), cy + len * std::sin(a0));
        cairo_line_to(cr, cx + len * std::cos(a1), cy + len * std::sin(a1));
        cairo_close_path(cr);
    }
    // Beyond 60% of the ray length the gradient keeps its last stop, so the rays stay faintly
    // visible to the edges.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, len * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0, accent.r, accent.g, accent.b, 0.45 * accent.a);
    cairo_pattern_add_color_stop_rgba(g, 1, accent.r, accent.g, accent.b, 0.05 * accent.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void waves(Canvas& c, const Box& b, const Color& accent, Scatter& rnd) {
    cairo_t* cr = c.cr();
    int n = int(b.w * b.h / 14000);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < n; ++i) {
        // x is the middle of the mark, which reaches w to both sides. Control points 7 above the
        // line lift each hump by three quarters of that, 5.25.
        double x = rnd.next() * b.w, y = rnd.next() * b.h, w = 16 + rnd.next() * 22;
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w / 2, y - 7, x - w / 4, y - 7, x, y);
        cairo_curve_to(cr, x + w / 4, y - 7, x + w / 2, y - 7, x + w, y);
        setColor(cr, accent.withAlpha(0.35));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void vignette(Canvas& c, const Box& b, const Color& accent) {
    cairo_t* cr = c.cr();
    double cx = b.cx(), cy = b.cy(), r = std::hypot(b.w, b.h) / 2;
    // The clip is set before the scaling so that it follows the box itself. It matters for
    // topglow, whose box begins above the picture and reaches only 20% into it, so that just the
    // lower rim shows.
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    // Squeezes the circle into an ellipse matching the box's proportions, with half axes of 57.5%
    // of its sides. The corners lie outside it and get the full 0.75 strength.
    cairo_scale(cr, b.w / (2 * r) * 1.15, b.h / (2 * r) * 1.15);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, r * 0.55, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, accent.r, accent.g, accent.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, accent.r, accent.g, accent.b, 0.75 * accent.a);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void sparkles(Canvas& c, const Box& b, Scatter& rnd) {
    int n = int(b.w * b.h / 16000);
    for (int i = 0; i < n; ++i) {
        // Subtracting the size from the range keeps each sparkle wholly inside the box.
        double s = 8 + rnd.next() * 18, x = rnd.next() * (b.w - s), y = rnd.next() * (b.h - s);
        Icons::draw(c, "sparkle", {b.x + x, b.y + y, s, s});
    }
}

void stripes(Canvas& c, const Box& b, const Color& accent) {
    cairo_t* cr = c.cr();
    // A stripe moves right by the box height on its way up, so starting at -b.h covers the top
    // left corner. Each is 28 wide with a gap of 32.
    for (double x = -b.h; x < b.w; x += 60) {
        cairo_move_to(cr, x, b.y + b.h);
        cairo_line_to(cr, x + 28, b.y + b.h);
        cairo_line_to(cr, x + 28 + b.h, b.y);
        cairo_line_to(cr, x + b.h, b.y);
        cairo_close_path(cr);
    }
    setColor(cr, accent.withAlpha(0.08));
    cairo_fill(cr);
}

void sun(Canvas& c, const Box& b, const Color& accent) {
    double r = b.w * 0.16;
    Box s{b.x + b.w * 0.72 - r, b.y + b.h * 0.1 - r, 2 * r, 2 * r};
    // The halo is filled first so that the disc lies over it.
    c.ellipse(s.inset(-r * 0.4));
    setColor(c.cr(), accent.withAlpha(0.25));
    cairo_fill(c.cr());
    c.ellipse(s);
    c.body(accent, s, 3);
}

void clouds(Canvas& c, const Box& b, Scatter& rnd) {
    int n = std::max(2, int(b.w * b.h / 60000));
    for (int i = 0; i < n; ++i) {
        double w = 70 + rnd.next() * 80, x = rnd.next() * (b.w - w), y = rnd.next() * b.h * 0.45;
        cairo_t* cr = c.cr();
        for (int k = 0; k < 3; ++k) {
            // For w = 100 the radii are 20, 28 and 20, and the middle puff is raised by 11.2.
            double r = w * (k == 1 ? 0.28 : 0.2);
            // Without a new sub-path cairo_arc would draw a line from the previous puff.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w * (0.25 + 0.25 * k), y + w * 0.2 - (k == 1 ? r * 0.4 : 0), r, 0,
                      2 * M_PI);
        }
        setColor(cr, Palette::white().withAlpha(0.85));
        // One fill for all three puffs, so their overlaps do not turn more opaque.
        cairo_fill(cr);
    }
}

// A row of big puffs across the middle of the picture, for drifting cloud strips.
void cloudband(Canvas& c, const Box& b, Scatter& rnd) {
    cairo_t* cr = c.cr();
    // Starts and ends 20 outside the box so that puffs also cover its edges; steps vary from 46 to
    // 66.
    for (double x = -20; x < b.w + 20; x += 46 + rnd.next() * 20) {
        double r = b.h * (0.22 + rnd.next() * 0.16);
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.x + x, b.cy() + (rnd.next() - 0.5) * b.h * 0.2, r, 0, 2 * M_PI);
    }
    cairo_rectangle(cr, b.x, b.cy(), b.w, b.h * 0.12);
    setColor(cr, Color::hex(0xDDEBF5));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -4);
    setColor(cr, Palette::white());
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void BackdropPainter::paint(Canvas& c, const Entry& e, int frame) {
    Box b = c.bounds();
    cairo_t* cr = c.cr();
    // std::stod throws if the text does not start with a number.
    double alpha = std::stod(e.paramFor("alpha", frame, "1"));
    // The group makes alpha act on the finished picture; applied layer by layer, it would let
    // lower layers show through upper ones.
    cairo_push_group(cr);
    // With top set to none the group stays transparent behind the layers, as an overlay needs.
    if (e.param("top") != "none")
        gradient(cr, b, e.colorFor("top", frame, "sky"), e.colorFor("bottom", frame, "cream"));
    Color accent = e.colorFor("accent", frame, "white");
    // Each frame gets its own scatter: seed 7 at frame 2 starts from 7 + 1954 = 1961.
    Scatter rnd{unsigned(e.number("seed", 7)) + unsigned(frame) * 977u};
    std::stringstream in(e.paramFor("layers", frame, ""));
    // Empty text yields no layers, and unknown names are skipped silently.
    for (std::string layer; std::getline(in, layer, '+');) {
        if (layer == "bubbles")
            bubbles(c, b, accent, rnd);
        else if (layer == "hills")
            hills(c, b, accent);
        else if (layer == "rays")
            rays(c, b, accent, frame);
        else if (layer == "waves")
            waves(c, b, accent, rnd);
        else if (layer == "vignette")
            vignette(c, b, accent);
        else if (layer == "sparkles")
            sparkles(c, b, rnd);
        else if (layer == "stripes")
            stripes(c, b, accent);
        else if (layer == "sun")
            sun(c, b, Palette::named("yellow"));
        else if (layer == "clouds")
            clouds(c, b, rnd);
        else if (layer == "cloudband")
            cloudband(c, b, rnd);
        else if (layer == "sparkband")
            sparkles(c, {b.x, b.y, b.w, b.h * 0.3}, rnd);
        else if (layer == "topglow")
            vignette(c, {b.x, b.y - b.h * 0.75, b.w, b.h * 0.95}, accent);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace art

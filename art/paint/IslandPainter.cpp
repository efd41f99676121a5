/*
 * Draws a map island in layers from back to front: shallow water, sand, then a bare rock or a
 * grassy mound with trees or a shrine. The size parameter and the stage choose the shape, and
 * higher stages raise the ground and add trees that bear higher fruit. The layers are collected in
 * a cairo group, painted to the canvas in one go, and tinted afterwards if the frame is listed as
 * grey.
 */
#include "art/paint/IslandPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/draw/Icons.h"
#include "art/draw/Palette.h"
#include "art/paint/FruitPainter.h"

namespace art {
namespace {

// A smooth lumpy outline: a Catmull-Rom loop through points around an ellipse.
void blob(Canvas& c, const Box& b, int bumps, double wobble) {
    cairo_t* cr = c.cr();
    int n = bumps * 2;
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < n; ++i) {
        // Points alternate between pushed out by the wobble and pulled in by half of it. With a
        // wobble of 0.16 the radii are scaled by 0.92 and 1.16 in turn.
        double a = i * M_PI / bumps, k = 1 + (i % 2 ? wobble : -wobble * 0.5);
        p.push_back({b.cx() + std::cos(a) * b.w / 2 * k, b.cy() + std::sin(a) * b.h / 2 * k});
    }
    cairo_move_to(cr, p[0].first, p[0].second);
    for (int i = 0; i < n; ++i) {
        // Adding n before the remainder keeps the index from going negative at i = 0, so the loop
        // closes without a seam.
        auto& p0 = p[(i + n - 1) % n];
        auto& p1 = p[i];
        auto& p2 = p[(i + 1) % n];
        auto& p3 = p[(i + 2) % n];
        // Converts a Catmull-Rom segment to a Bezier one: each control point lies a sixth of the
        // distance between the neighbouring points away from its end, so adjoining segments share
        // a tangent.
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6,
                       p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6,
                       p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
    }
    cairo_close_path(cr);
}

void tree(Canvas& c, double x, double base, double h, int fruitLevel, bool palm) {
    cairo_t* cr = c.cr();
    // The trunk ends at 0.8 h and the crown rises about a third of h above that. A base at y = 62
    // therefore limits h to 58 / 1.16 = 50.
    h = std::min(h, (base - 4) / 1.16);  // the crown stays inside the picture
    cairo_move_to(cr, x, base);
    cairo_curve_to(cr, x - h * 0.05, base - h * 0.4, x + h * (palm ? 0.12 : 0.02), base - h * 0.7,
                   x + h * (palm ? 0.1 : 0), base - h * 0.8);
    setColor(cr, Palette::named("brown").darker(0.3));
    cairo_set_line_width(cr, h * 0.12 + 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, Palette::named("brown"));
    cairo_set_line_width(cr, h * 0.12);
    cairo_stroke(cr);
    double tx = x + h * (palm ? 0.1 : 0), ty = base - h * 0.8;
    if (palm) {
        for (int i = 0; i < 5; ++i) {
            // Five fronds fan from left over the top to right in 45 degree steps. They carry no
            // fruit, so fruitLevel has no effect on a palm.
            double a = -M_PI + i * M_PI / 4;
            cairo_move_to(cr, tx, ty);
            cairo_curve_to(cr, tx + std::cos(a) * h * 0.3, ty + std::sin(a) * h * 0.3 - h * 0.1,
                           tx + std::cos(a) * h * 0.45, ty + std::sin(a) * h * 0.2,
                           tx + std::cos(a) * h * 0.5, ty + std::sin(a) * h * 0.1 + h * 0.12);
            cairo_curve_to(cr, tx + std::cos(a) * h * 0.3, ty + std::sin(a) * h * 0.2,
                           tx + std::cos(a) * h * 0.2, ty, tx, ty);
            c.body(Palette::named("leaf"), {tx - h / 2, ty - h / 2, h, h}, 1.5);
        }
    } else {
        Box crown{tx - h * 0.34, ty - h * 0.34, h * 0.68, h * 0.56};
        blob(c, crown, 6, 0.16);
        c.body(Palette::named("leaf"), crown, 2);
        for (int i = 0; i < 3; ++i) {
            double s = h * 0.2;
            FruitPainter::fruit(c, fruitLevel,
                                {crown.x + crown.w * (0.1 + 0.3 * i),
                                 crown.y + crown.h * (0.35 + 0.15 * (i % 2)), s, s});
        }
    }
}

}  // namespace

void IslandPainter::paint(Canvas& c, const Entry& e, int frame) {
    int stage = int(e.number("stage", frame));
    std::string size = e.param("size", "island");
    Box all = c.bounds();
    cairo_t* cr = c.cr();
    bool grey = e.listsFrame("grey", frame);
    // Grouping lets the finished island be painted as one image, and popping the group also drops
    // the line and colour settings made while drawing.
    cairo_push_group(cr);
    // Shallow water ring, sand, then the grass crown.
    Box shallow{all.x + 2, all.y + all.h * 0.45, all.w - 4, all.h * 0.53};
    c.ellipse(shallow);
    setColor(cr, Palette::named("sky").lighter(0.5).withAlpha(0.7));
    cairo_fill(cr);
    Box sand{all.x + all.w * 0.08, all.y + all.h * 0.42, all.w * 0.84, all.h * 0.48};
    c.ellipse(sand);
    c.body(Palette::named("sand"), sand, Canvas::outlineFor(all.w) * 0.8);
    if (size == "rock") {
        Box rock{all.x + all.w * 0.25, all.y + all.h * 0.2, all.w * 0.5, all.h * 0.5};
        blob(c, rock, 4, 0.15);
        c.body(Palette::named("grey"), rock, 2.5);
    } else {
        // Lift raises the top of the grass: stage 0 starts at 0.3 of the height, stage 8 at about
        // 0.17.
        double lift = size == "islet" ? 0.26 : 0.2 + 0.016 * stage;
        Box grass{all.x + all.w * 0.14, all.y + all.h * (0.5 - lift), all.w * 0.72,
                  all.h * (0.36 + lift * 0.6)};
        blob(c, grass, 7, 0.06);
        Color g = stage == 9 ? Palette::named("grey").mix(Palette::named("leaf"), 0.4)
                             : Palette::named("lime").mix(Palette::named("leaf"), stage / 12.0);
        c.body(g, grass, Canvas::outlineFor(all.w));
        blob(c, grass, 7, 0.06);
        c.gloss(grass, 0.3);
        if (size == "islet") {
            tree(c, all.cx() - all.w * 0.12, grass.y + grass.h * 0.55, all.h * 0.55, 1, true);
        } else if (stage == 9) {
            // The last island: a peak with a golden fruit shrine on top.
            cairo_move_to(cr, grass.x + grass.w * 0.2, grass.y + grass.h * 0.5);
            cairo_line_to(cr, grass.cx() - grass.w * 0.06, all.y + all.h * 0.04);
            cairo_line_to(cr, grass.cx() + grass.w * 0.06, all.y + all.h * 0.04);
            cairo_line_to(cr, grass.x + grass.w * 0.8, grass.y + grass.h * 0.5);
            cairo_close_path(cr);
            c.body(Palette::named("brown").lighter(0.2), grass, Canvas::outlineFor(all.w));
            double s = all.w * 0.22;
            FruitPainter::fruit(c, 14, {grass.cx() - s / 2, all.y, s, s});
        } else {
            // Stages 0 to 2 have one tree, 3 to 5 two, 6 to 8 three.
            int trees = 1 + stage / 3;
            for (int i = 0; i < trees; ++i) {
                // Trees spread evenly from 0.2 to 0.8 of the grass; a lone tree is handled apart
                // because trees - 1 would be zero.
                double x = grass.x + grass.w * (trees == 1 ? 0.5 : 0.2 + 0.6 * i / (trees - 1));
                // At stages 0, 3 and 6 the first tree is a palm, while the others bear fruit of
                // level stage + 5.
                tree(c, x, grass.y + grass.h * (0.6 + 0.1 * (i % 2)), all.h * (0.42 + 0.02 * stage),
                     stage + 5, stage % 3 == 0 && i == 0);
            }
        }
    }
    if (e.number("twinkle", 0) != 0) {
        // Land pieces glint once per loop, each frame a step of the sparkle.
        double t = std::sin(M_PI * frame / std::max(1, e.frames - 1));
        double s = all.h * 0.4 * t;
        if (s > 1)
            Icons::draw(c, "sparkle",
                        {all.x + all.w * 0.62 - s / 2, all.y + all.h * 0.3 - s / 2, s, s});
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    if (grey) {
        // Locked islands sit under a cool mist.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        setColor(cr, Color::hex(0x5A6A8A).withAlpha(0.55));
        cairo_paint(cr);
    }
}

}  // namespace art

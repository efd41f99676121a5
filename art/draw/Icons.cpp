/*
 * Draws named icons into a caller's box. A table built on first use maps each name to a small
 * recipe that traces paths, mostly in fractions of the box, and paints them with the canvas's
 * body, flat and gloss or with strokeLine. Those calls use the path up, so glossy shapes are
 * traced twice, and later shapes cover earlier ones. Icons::draw looks the recipe up, works out
 * the outline width and wraps the call in a cairo save and restore; Icons::names lists the keys of
 * the same table.
 */
#include "art/draw/Icons.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>

#include "art/draw/Palette.h"
#include "art/draw/TextArt.h"

namespace art {
namespace {

using IconFn = std::function<void(Canvas&, const Box&, double line)>;

// `inner` is a fraction of r, and the corners alternate between the two radii. Starting at -90
// degrees puts the first tip at the top, because y grows downward. With 5 points there are 10
// corners, 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, double r, double inner, int points = 5) {
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points, rr = i % 2 ? r * inner : r;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Two mirrored curves run from the bottom tip to the notch at a quarter of the height and back.
// Their control points lie outside the box, but the curves do not reach them: halfway along the
// left one, x is about 0.11 of the width.
void heartPath(cairo_t* cr, const Box& b) {
    double x = b.x, y = b.y, w = b.w, h = b.h;
    cairo_move_to(cr, x + w / 2, y + h * 0.95);
    cairo_curve_to(cr, x - w * 0.1, y + h * 0.5, x + w * 0.05, y - h * 0.05, x + w / 2,
                   y + h * 0.25);
    cairo_curve_to(cr, x + w * 0.95, y - h * 0.05, x + w * 1.1, y + h * 0.5, x + w / 2,
                   y + h * 0.95);
    cairo_close_path(cr);
}

// A closed outline through points given in fractions of the box.
void polygon(cairo_t* cr, const Box& b, std::initializer_list<std::pair<double, double>> points) {
    // The first point must be a move, or the outline would be joined to a point left by earlier
    // drawing.
    bool first = true;
    for (auto [u, v] : points) {
        if (first)
            cairo_move_to(cr, b.x + b.w * u, b.y + b.h * v);
        else
            cairo_line_to(cr, b.x + b.w * u, b.y + b.h * v);
        first = false;
    }
    cairo_close_path(cr);
}

// Fills just the left part of the box, from 0.1 to 0.52 of the width, which leaves the right side
// free for the sound waves or the cross.
void speakerBody(Canvas& c, const Box& b, double l, const Color& col) {
    polygon(c.cr(), b,
            {{0.1, 0.36}, {0.3, 0.36}, {0.52, 0.14}, {0.52, 0.86}, {0.3, 0.64}, {0.1, 0.64}});
    c.body(col, b, l);
}

// Strokes the current path twice, first wide and dark, then narrower in `col`, so a border shows
// on both sides. A width of 10 gets a border of 3 and a first pass of 16; a width of 4 gets the
// minimum 1.5 and a pass of 7. Crossing lines should go into one path: both dark passes then lie
// under both coloured ones, and no border cuts through the crossing.
void strokeLine(Canvas& c, const Color& col, double width) {
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, col.darker(0.62));
    cairo_set_line_width(cr, width + 2 * std::max(1.5, width * 0.3));
    // The path has to survive the first pass because the second one strokes it again.
    cairo_stroke_preserve(cr);
    setColor(cr, col);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// body uses up the ellipse, so it is traced again as the clip shape for gloss.
void disc(Canvas& c, const Box& b, const Color& col, double line) {
    c.ellipse(b);
    c.body(col, b, line);
    c.ellipse(b);
    c.gloss(b);
}

// A circular arrow of `sweep` radians ending in a head; used by restart, undo and pass.
void arcArrow(Canvas& c, const Box& b, double line, double start, double sweep, const Color& col) {
    cairo_t* cr = c.cr();
    double r = b.w * 0.3, cx = b.cx(), cy = b.cy();
    cairo_new_path(cr);
    // The sign of `sweep` sets the direction. cairo_arc would raise an end angle that lies below
    // the start by full turns and go round the other way, so a negative sweep needs
    // cairo_arc_negative. "undo" runs from 0.2 pi by -1.3 pi, which is counterclockwise on screen.
    if (sweep > 0)
        cairo_arc(cr, cx, cy, r, start, start + sweep);
    else
        cairo_arc_negative(cr, cx, cy, r, start, start + sweep);
    strokeLine(c, col, b.w * 0.13);
    double end = start + sweep, dir = sweep > 0 ? 1 : -1;
    double ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
    // (tx, ty) is the unit tangent at the end of the arc, pointing in the direction of travel;
    // `dir` flips it for negative sweeps.
    double tx = -std::sin(end) * dir, ty = std::cos(end) * dir, s = b.w * 0.2;
    // The tip lies s ahead along the tangent, and the two base corners lie 0.9 s to either side of
    // the arc's end. In a box 100 wide the radius is 30, the shaft 13 thick, and the head 20 long
    // and 36 across.
    cairo_move_to(cr, ex + tx * s, ey + ty * s);
    cairo_line_to(cr, ex - ty * s * 0.9, ey + tx * s * 0.9);
    cairo_line_to(cr, ex + ty * s * 0.9, ey - tx * s * 0.9);
    cairo_close_path(cr);
    c.body(col, b, line);
}

// Expects an empty path, since the first cairo_line_to then acts as a move; otherwise a line would
// run in from the old point.
void gearPath(cairo_t* cr, double cx, double cy, double r) {
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Four corners make one tooth and its gap. (i / 2) % 2 keeps corners 0 and 1 at the full
        // radius and drops 2 and 3 to 0.78 of it, and so on round the 32 corners.
        double a = i * M_PI * 2 / (teeth * 4), rr = (i / 2) % 2 ? r * 0.78 : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    // Starts the hub separately so that no line joins it to the rim. It runs against the direction
    // of the teeth, so the hole also stays open under the winding rule.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.32, 0, -2 * M_PI);
}

void envelope(Canvas& c, const Box& b, double line, const Color& col) {
    cairo_t* cr = c.cr();
    Box e{b.x + b.w * 0.1, b.y + b.h * 0.24, b.w * 0.8, b.h * 0.56};
    c.roundRect(e, b.w * 0.08);
    c.body(col, e, line);
    // The flap is an open V that is only stroked, so the body's gradient shows through it.
    cairo_move_to(cr, e.x + e.w * 0.08, e.y + e.h * 0.12);
    cairo_line_to(cr, e.cx(), e.y + e.h * 0.58);
    cairo_line_to(cr, e.x + e.w * 0.92, e.y + e.h * 0.12);
    setColor(cr, col.darker(0.62));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// A ribboned medal with its place number: 1 gold, 2 silver, 3 bronze.
void medal(Canvas& c, const Box& b, double l, int place) {
    // `place` must be 1 to 3, because place - 1 indexes this array.
    static const uint32_t metals[] = {0xFFC83A, 0xC8D0E0, 0xD08A4A};
    cairo_t* cr = c.cr();
    // The ribbon tails, red on the left and blue on the right, are painted first so that the disc
    // covers their lower ends.
    for (int s = 0; s < 2; ++s) {
        double x = b.x + b.w * (s ? 0.52 : 0.26);
        cairo_move_to(cr, x, b.y);
        cairo_line_to(cr, x + b.w * 0.22, b.y);
        cairo_line_to(cr, x + b.w * (s ? 0.06 : 0.16), b.y + b.h * 0.5);
        // For the left tail the two minus signs cancel, which puts this corner at 0.26 + 0.06 =
        // 0.32 of the width.
        cairo_line_to(cr, x - b.w * (s ? 0.06 : -0.06), b.y + b.h * 0.5);
        cairo_close_path(cr);
        c.body(Palette::named(s ? "blue" : "red"), b, l * 0.8);
    }
    // Both sizes come from the width, so the medal stays round in a box that is not square. The
    // name hides the disc() function here, which is why its steps are written out below.
    Box disc{b.x + b.w * 0.14, b.y + b.h * 0.3, b.w * 0.72, b.w * 0.72};
    c.ellipse(disc);
    c.body(Color::hex(metals[place - 1]), disc, l);
    c.ellipse(disc);
    c.gloss(disc);
    TextStyle ts;
    ts.size = disc.h * 0.6;
    ts.fill = Palette::white();
    ts.outline = Color::hex(metals[place - 1]).darker(0.6);
    // The digit's outline follows its size but never falls below 1. In a box 100 wide the disc is
    // 72, the text size 43.2 and the outline 4.32.
    ts.outlineWidth = std::max(1.0, ts.size * 0.1);
    ts.shadow = false;
    TextArt::draw(cr, std::to_string(place), disc.inset(disc.w * 0.15), ts);
}

const std::map<std::string, IconFn>& table() {
    // Built once, on the first call. The map keeps its keys sorted, which also fixes the order
    // that Icons::names returns.
    static const std::map<std::string, IconFn> icons = {
        {"star",
         [](Canvas& c, const Box& b, double l) {
             // The centre is lowered a little because the two bottom tips reach down only 0.81 of
             // the radius while the top tip reaches all of it. In a square box the star spans
             // about 0.07 to 0.92 of the height.
             starPath(c.cr(), b.cx(), b.cy() + b.h * 0.04, b.w * 0.47, 0.48);
             c.body(Palette::named("yellow"), b, l);
             starPath(c.cr(), b.cx(), b.cy() + b.h * 0.04, b.w * 0.47, 0.48);
             c.gloss(b);
         }},
        {"heart",
         [](Canvas& c, const Box& b, double l) {
             heartPath(c.cr(), b.inset(b.w * 0.06));
             c.body(Palette::named("pink"), b, l);
             heartPath(c.cr(), b.inset(b.w * 0.06));
             c.gloss(b);
         }},
        {"clock",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             disc(c, b.inset(b.w * 0.06), Palette::named("sky"), l);
             c.ellipse(b.inset(b.w * 0.2));
             c.flat(Palette::white(), l * 0.6, Palette::named("navy"));
             // Both hands start at the centre and are stroked as one path, one pointing up and one
             // right, as at three o'clock.
             cairo_move_to(cr, b.cx(), b.cy());
             cairo_line_to(cr, b.cx(), b.y + b.h * 0.3);
             cairo_move_to(cr, b.cx(), b.cy());
             cairo_line_to(cr, b.x + b.w * 0.66, b.cy());
             setColor(cr, Palette::named("navy"));
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             cairo_set_line_width(cr, b.w * 0.07);
             cairo_stroke(cr);
         }},
        {"berry",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             double x = b.x, y = b.y, w = b.w, h = b.h;
             cairo_move_to(cr, x + w / 2, y + h * 0.95);
             cairo_curve_to(cr, x + w * 0.05, y + h * 0.7, x + w * 0.02, y + h * 0.22, x + w / 2,
                            y + h * 0.28);
             cairo_curve_to(cr, x + w * 0.98, y + h * 0.22, x + w * 0.95, y + h * 0.7, x + w / 2,
                            y + h * 0.95);
             c.body(Palette::named("berry"), b, l);
             for (int i = 0; i < 7; ++i) {
                 // Seeds go in rows of three, and the middle row is shifted by a tenth of the
                 // width. Seed 4 is column 1 of row 1, so it lands at x = 0.3 + 0.2 + 0.1 = 0.6
                 // and y = 0.45 + 0.15 = 0.6.
                 double sx = x + w * (0.3 + 0.2 * (i % 3)) + (i / 3 % 2) * w * 0.1,
                        sy = y + h * (0.45 + 0.15 * (i / 3));
                 // (sx, sy) is the seed's centre, while the box needs its top left corner, hence
                 // the half sizes subtracted.
                 c.ellipse({sx - w * 0.025, sy - h * 0.035, w * 0.05, h * 0.07});
                 // With an outline of 0 the line colour is not used, so an empty one will do.
                 c.flat(Palette::named("yellow"), 0, {});
             }
             // The leaves are drawn last because they have to cover the top edge of the fruit.
             starPath(cr, x + w / 2, y + h * 0.24, w * 0.3, 0.4, 5);
             c.body(Palette::named("leaf"), b, l * 0.8);
         }},
        {"coin",
         [](Canvas& c, const Box& b, double l) {
             disc(c, b.inset(b.w * 0.05), Palette::named("gold"), l);
             // This ellipse is only stroked, which makes an engraved ring and leaves the face of
             // the coin visible.
             c.ellipse(b.inset(b.w * 0.22));
             cairo_set_line_width(c.cr(), l);
             setColor(c.cr(), Palette::named("gold").darker(0.35));
             cairo_stroke(c.cr());
             starPath(c.cr(), b.cx(), b.cy(), b.w * 0.18, 0.5);
             c.flat(Palette::named("gold").lighter(0.6), 0, {});
         }},
        {"ruby",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             double x = b.x, y = b.y, w = b.w, h = b.h;
             polygon(cr, b, {{0.25, 0.18}, {0.75, 0.18}, {0.95, 0.4}, {0.5, 0.92}, {0.05, 0.4}});
             c.body(Palette::named("ruby"), b, l);
             // The facet lines start from the polygon's side corners at 0.4 of the height, so they
             // have to move together with those corners.
             cairo_move_to(cr, x + w * 0.05, y + h * 0.4);
             cairo_line_to(cr, x + w * 0.95, y + h * 0.4);
             cairo_move_to(cr, x + w * 0.35, y + h * 0.4);
             cairo_line_to(cr, x + w * 0.5, y + h * 0.88);
             cairo_line_to(cr, x + w * 0.65, y + h * 0.4);
             setColor(cr, Palette::white().withAlpha(0.5));
             cairo_set_line_width(cr, l * 0.6);
             cairo_stroke(cr);
         }},
        {"lock",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             // With y growing downward, pi to 2 pi is the upper half of the circle. Its ends sit
             // level with the top of the body, which is painted afterwards and covers them.
             cairo_arc(cr, b.cx(), b.y + b.h * 0.42, b.w * 0.22, M_PI, 2 * M_PI);
             strokeLine(c, Palette::named("grey"), b.w * 0.1);
             Box body{b.x + b.w * 0.18, b.y + b.h * 0.42, b.w * 0.64, b.h * 0.48};
             c.roundRect(body, b.w * 0.1);
             c.body(Palette::named("gold"), body, l);
             c.ellipse({b.cx() - b.w * 0.06, body.y + body.h * 0.3, b.w * 0.12, b.w * 0.12});
             c.flat(Palette::named("brown"), 0, {});
         }},
        {"unlock",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             // Compared with "lock", the shackle is a tenth of the height higher and moved right.
             // Its right end at 0.9 of the width is past the body's edge at 0.82, so it reads as
             // swung open.
             cairo_arc(cr, b.cx() + b.w * 0.18, b.y + b.h * 0.32, b.w * 0.22, M_PI, 2 * M_PI);
             strokeLine(c, Palette::named("grey"), b.w * 0.1);
             Box body{b.x + b.w * 0.18, b.y + b.h * 0.42, b.w * 0.64, b.h * 0.48};
             c.roundRect(body, b.w * 0.1);
             c.body(Palette::named("gold"), body, l);
         }},
        {"check",
         [](Canvas& c, const Box& b, double) {
             cairo_t* cr = c.cr();
             cairo_move_to(cr, b.x + b.w * 0.18, b.y + b.h * 0.52);
             cairo_line_to(cr, b.x + b.w * 0.42, b.y + b.h * 0.76);
             cairo_line_to(cr, b.x + b.w * 0.84, b.y + b.h * 0.24);
             // All three points form one line, so the bend gets a round join and an unbroken
             // border.
             strokeLine(c, Palette::named("green"), b.w * 0.16);
         }},
        {"home",
         [](Canvas& c, const Box& b, double l) {
             polygon(c.cr(), b,
                     {{0.5, 0.1},
                      {0.94, 0.5},
                      {0.8, 0.5},
                      {0.8, 0.9},
                      {0.2, 0.9},
                      {0.2, 0.5},
                      {0.06, 0.5}});
             c.body(Palette::white(), b, l);
             // The door's bottom edge, 0.6 + 0.3, matches the floor of the house at 0.9.
             c.roundRect({b.x + b.w * 0.41, b.y + b.h * 0.6, b.w * 0.18, b.h * 0.3}, b.w * 0.05);
             c.flat(Palette::named("wood"), 0, {});
         }},
        {"restart",
         [](Canvas& c, const Box& b, double l) {
             // Starts at -63 degrees and turns clockwise through 279, ending at 216 degrees in the
             // upper left with a gap of 81 degrees.
             arcArrow(c, b, l, -M_PI * 0.35, M_PI * 1.55, Palette::white());
         }},
        {"undo", [](Canvas& c, const Box& b,
                    double l) { arcArrow(c, b, l, M_PI * 0.2, -M_PI * 1.3, Palette::white()); }},
        {"pass",
         [](Canvas& c, const Box& b, double l) {
             for (int i = 0; i < 2; ++i) {
                 // The triangles start at 0.12 and 0.48 and are 0.4 wide, so the second one covers
                 // the last 0.04 of the first one's tip.
                 double x = 0.12 + 0.36 * i;
                 polygon(c.cr(), b, {{x, 0.2}, {x + 0.4, 0.5}, {x, 0.8}});
                 c.body(Palette::white(), b, l);
             }
         }},
        {"play",
         [](Canvas& c, const Box& b, double l) {
             // The triangle sits right of centre in the box, but its centre of mass, (0.28 + 0.28
             // + 0.86) / 3 = 0.47, is close to the middle, so it looks balanced.
             polygon(c.cr(), b, {{0.28, 0.16}, {0.86, 0.5}, {0.28, 0.84}});
             c.body(Palette::white(), b, l);
         }},
        {"pause",
         [](Canvas& c, const Box& b, double l) {
             for (int i = 0; i < 2; ++i) {
                 // The bars cover 0.22 to 0.44 and 0.56 to 0.78, which leaves equal margins on
                 // both sides.
                 Box bar{b.x + b.w * (0.22 + 0.34 * i), b.y + b.h * 0.16, b.w * 0.22, b.h * 0.68};
                 c.roundRect(bar, b.w * 0.07);
                 c.body(Palette::white(), bar, l);
             }
         }},
        {"gear",
         [](Canvas& c, const Box& b, double l) {
             // body both fills and clips with the current fill rule, so the hub stays empty in
             // either step. The default is put back afterwards for shapes drawn later in the same
             // context.
             cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
             gearPath(c.cr(), b.cx(), b.cy(), b.w * 0.45);
             c.body(Palette::named("grey").lighter(0.3), b, l);
             cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
         }},
        {"speaker",
         [](Canvas& c, const Box& b, double l) {
             speakerBody(c, b, l, Palette::white());
             for (int i = 1; i <= 2; ++i) {
                 // cairo_arc draws a line from any current point to its start, so each wave has to
                 // begin with an empty path.
                 cairo_new_path(c.cr());
                 // The waves have radii of 0.17 and 0.34 of the width and open about 46 degrees up
                 // and down from the horizontal.
                 cairo_arc(c.cr(), b.x + b.w * 0.5, b.cy(), b.w * 0.17 * i, -0.8, 0.8);
                 strokeLine(c, Palette::white(), b.w * 0.07);
             }
         }},
        {"mute",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             speakerBody(c, b, l, Palette::named("grey"));
             // The cross stays between 0.64 and 0.9 of the width, clear of the speaker, which ends
             // at 0.52.
             cairo_move_to(cr, b.x + b.w * 0.64, b.y + b.h * 0.36);
             cairo_line_to(cr, b.x + b.w * 0.9, b.y + b.h * 0.64);
             cairo_move_to(cr, b.x + b.w * 0.9, b.y + b.h * 0.36);
             cairo_line_to(cr, b.x + b.w * 0.64, b.y + b.h * 0.64);
             strokeLine(c, Palette::named("red"), b.w * 0.08);
         }},
        {"mail", [](Canvas& c, const Box& b, double l) { envelope(c, b, l, Palette::cream()); }},
        {"invite",
         [](Canvas& c, const Box& b, double l) {
             envelope(c, b, l, Palette::named("sky").lighter(0.5));
             heartPath(c.cr(), {b.x + b.w * 0.58, b.y + b.h * 0.5, b.w * 0.36, b.h * 0.36});
             // The gradient runs over the whole icon box, so the heart, in the lower half, gets
             // the darker part of it.
             c.body(Palette::named("pink"), b, l * 0.8);
         }},
        {"gift",
         [](Canvas& c, const Box& b, double l) {
             Box box{b.x + b.w * 0.14, b.y + b.h * 0.38, b.w * 0.72, b.h * 0.52};
             c.roundRect(box, b.w * 0.06);
             c.body(Palette::named("purple"), box, l);
             // The lid is wider than the box and overlaps its top edge, 0.28 to 0.46 against 0.38,
             // so no gap shows between them.
             Box lid{b.x + b.w * 0.08, b.y + b.h * 0.28, b.w * 0.84, b.h * 0.18};
             c.roundRect(lid, b.w * 0.05);
             c.body(Palette::named("purple").lighter(0.2), lid, l);
             Box ribbon{b.cx() - b.w * 0.08, b.y + b.h * 0.28, b.w * 0.16, b.h * 0.62};
             // This radius is a fixed 1 and does not grow with the icon.
             c.roundRect(ribbon, 1);
             c.body(Palette::named("yellow"), ribbon, l * 0.7);
             // s only picks the side. The loops span 0.2 to 0.5 and 0.5 to 0.8 of the width, so
             // they meet over the ribbon.
             for (int s = -1; s <= 1; s += 2) {
                 c.ellipse(
                     {b.cx() + (s < 0 ? -b.w * 0.3 : 0), b.y + b.h * 0.1, b.w * 0.3, b.h * 0.2});
                 c.body(Palette::named("yellow"), b, l * 0.7);
             }
         }},
        {"close",
         [](Canvas& c, const Box& b, double l) {
             disc(c, b.inset(b.w * 0.04), Palette::named("red"), l);
             cairo_t* cr = c.cr();
             // Half the extent of the cross: in a box 100 wide it reaches 22 from the centre each
             // way.
             double d = b.w * 0.22;
             cairo_move_to(cr, b.cx() - d, b.cy() - d);
             cairo_line_to(cr, b.cx() + d, b.cy() + d);
             cairo_move_to(cr, b.cx() + d, b.cy() - d);
             cairo_line_to(cr, b.cx() - d, b.cy() + d);
             strokeLine(c, Palette::white(), b.w * 0.12);
         }},
        {"back",
         [](Canvas& c, const Box& b, double l) {
             polygon(c.cr(), b,
                     {{0.08, 0.5},
                      {0.48, 0.14},
                      {0.48, 0.34},
                      {0.9, 0.34},
                      {0.9, 0.66},
                      {0.48, 0.66},
                      {0.48, 0.86}});
             c.body(Palette::white(), b, l);
         }},
        {"trophy",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             double x = b.x, y = b.y, w = b.w, h = b.h;
             // One closed outline runs down the right side through cup, stem and foot and back up
             // the left. Each x on the right has its partner 1 - x on the left, so a change to one
             // side needs the same change on the other.
             cairo_move_to(cr, x + w * 0.2, y + h * 0.12);
             cairo_line_to(cr, x + w * 0.8, y + h * 0.12);
             cairo_curve_to(cr, x + w * 0.8, y + h * 0.5, x + w * 0.6, y + h * 0.6, x + w * 0.55,
                            y + h * 0.62);
             cairo_line_to(cr, x + w * 0.58, y + h * 0.8);
             cairo_line_to(cr, x + w * 0.74, y + h * 0.8);
             cairo_line_to(cr, x + w * 0.74, y + h * 0.92);
             cairo_line_to(cr, x + w * 0.26, y + h * 0.92);
             cairo_line_to(cr, x + w * 0.26, y + h * 0.8);
             cairo_line_to(cr, x + w * 0.42, y + h * 0.8);
             cairo_line_to(cr, x + w * 0.45, y + h * 0.62);
             cairo_curve_to(cr, x + w * 0.4, y + h * 0.6, x + w * 0.2, y + h * 0.5, x + w * 0.2,
                            y + h * 0.12);
             cairo_close_path(cr);
             c.body(Palette::named("gold"), b, l);
         }},
        {"crown",
         [](Canvas& c, const Box& b, double l) {
             // The points mirror around 0.5 of the width; moving one spike means moving its
             // partner as well.
             polygon(c.cr(), b,
                     {{0.1, 0.8},
                      {0.06, 0.28},
                      {0.32, 0.5},
                      {0.5, 0.16},
                      {0.68, 0.5},
                      {0.94, 0.28},
                      {0.9, 0.8}});
             c.body(Palette::named("gold"), b, l);
         }},
        {"plus",
         [](Canvas& c, const Box& b, double) {
             cairo_t* cr = c.cr();
             cairo_move_to(cr, b.cx(), b.y + b.h * 0.2);
             cairo_line_to(cr, b.cx(), b.y + b.h * 0.8);
             cairo_move_to(cr, b.x + b.w * 0.2, b.cy());
             cairo_line_to(cr, b.x + b.w * 0.8, b.cy());
             strokeLine(c, Palette::white(), b.w * 0.18);
         }},
        {"question",
         [](Canvas& c, const Box& b, double l) {
             disc(c, b.inset(b.w * 0.04), Palette::named("purple"), l);
             cairo_t* cr = c.cr();
             // The hook goes from the left over the top and 54 degrees past the right side. The
             // line that follows continues from there to the stem, so the two form a single
             // stroke.
             cairo_arc(cr, b.cx(), b.y + b.h * 0.38, b.w * 0.16, M_PI, M_PI * 2.3);
             cairo_line_to(cr, b.cx(), b.y + b.h * 0.6);
             strokeLine(c, Palette::white(), b.w * 0.1);
             c.ellipse({b.cx() - b.w * 0.06, b.y + b.h * 0.68, b.w * 0.12, b.w * 0.12});
             c.flat(Palette::white(), 0, {});
         }},
        {"pin",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             // The needle starts at half the height, under the head, which reaches down to about
             // 0.62 and is painted afterwards to hide the joint.
             cairo_move_to(cr, b.cx(), b.y + b.h * 0.5);
             cairo_line_to(cr, b.cx(), b.y + b.h * 0.94);
             strokeLine(c, Palette::named("grey"), b.w * 0.08);
             disc(c, {b.x + b.w * 0.22, b.y + b.h * 0.06, b.w * 0.56, b.w * 0.56},
                  Palette::named("red"), l);
         }},
        {"bomb",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             // The fuse goes first, so the ball lies over its lower end and the spark over its
             // upper one.
             cairo_move_to(cr, b.x + b.w * 0.62, b.y + b.h * 0.24);
             cairo_curve_to(cr, b.x + b.w * 0.7, b.y + b.h * 0.08, b.x + b.w * 0.82,
                            b.y + b.h * 0.12, b.x + b.w * 0.86, b.y + b.h * 0.06);
             strokeLine(c, Palette::named("wood"), b.w * 0.06);
             disc(c, {b.x + b.w * 0.1, b.y + b.h * 0.22, b.w * 0.7, b.w * 0.7},
                  Palette::named("night"), l);
             starPath(cr, b.x + b.w * 0.86, b.y + b.h * 0.08, b.w * 0.12, 0.45, 6);
             c.body(Palette::named("orange"), b, l * 0.6);
         }},
        {"hourglass",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             double x = b.x, y = b.y, w = b.w, h = b.h;
             cairo_move_to(cr, x + w * 0.24, y + h * 0.14);
             cairo_line_to(cr, x + w * 0.76, y + h * 0.14);
             cairo_curve_to(cr, x + w * 0.76, y + h * 0.4, x + w * 0.56, y + h * 0.44, x + w * 0.56,
                            y + h * 0.5);
             cairo_curve_to(cr, x + w * 0.56, y + h * 0.56, x + w * 0.76, y + h * 0.6, x + w * 0.76,
                            y + h * 0.86);
             cairo_line_to(cr, x + w * 0.24, y + h * 0.86);
             cairo_curve_to(cr, x + w * 0.24, y + h * 0.6, x + w * 0.44, y + h * 0.56, x + w * 0.44,
                            y + h * 0.5);
             cairo_curve_to(cr, x + w * 0.44, y + h * 0.44, x + w * 0.24, y + h * 0.4, x + w * 0.24,
                            y + h * 0.14);
             c.body(Palette::named("sky").lighter(0.4), b, l);
             // The sand is left as an open path, because a fill closes it by itself and no outline
             // is drawn.
             cairo_move_to(cr, x + w * 0.32, y + h * 0.82);
             cairo_line_to(cr, x + w * 0.5, y + h * 0.64);
             cairo_line_to(cr, x + w * 0.68, y + h * 0.82);
             c.flat(Palette::named("yellow"), 0, {});
             // The values are the centre heights of the wooden caps. They cover 0.06 to 0.14 and
             // 0.82 to 0.9, hiding the flat ends of the glass at 0.14 and 0.86.
             for (double yy : {0.1, 0.86}) {
                 c.roundRect({x + w * 0.16, y + h * yy - h * 0.04, w * 0.68, h * 0.08}, h * 0.04);
                 c.body(Palette::named("wood"), b, l * 0.8);
             }
         }},
        {"clockplus",
         [](Canvas& c, const Box& b, double l) {
             // Other recipes are reached through table() when the icon is drawn, by which time the
             // map is complete. They run directly, without the lookup error or the save and
             // restore of Icons::draw, and share this recipe's context state.
             table().at("clock")(c, {b.x, b.y + b.h * 0.12, b.w * 0.84, b.h * 0.84}, l);
             disc(c, {b.x + b.w * 0.56, b.y, b.w * 0.44, b.w * 0.44}, Palette::named("green"),
                  l * 0.8);
             // In a square box the plus is centred on the green badge: 0.6 + 0.18 and 0.56 + 0.22
             // both give 0.78.
             table().at("plus")(c, {b.x + b.w * 0.6, b.y + b.h * 0.04, b.w * 0.36, b.w * 0.36}, l);
         }},
        {"fire",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             double x = b.x, y = b.y, w = b.w, h = b.h;
             // The outline starts and ends at the same bottom point, so the five curves enclose
             // the flame without a closing line.
             cairo_move_to(cr, x + w * 0.5, y + h * 0.94);
             cairo_curve_to(cr, x + w * 0.08, y + h * 0.92, x + w * 0.1, y + h * 0.46, x + w * 0.36,
                            y + h * 0.3);
             cairo_curve_to(cr, x + w * 0.36, y + h * 0.46, x + w * 0.42, y + h * 0.5, x + w * 0.46,
                            y + h * 0.52);
             cairo_curve_to(cr, x + w * 0.4, y + h * 0.3, x + w * 0.52, y + h * 0.14, x + w * 0.62,
                            y + h * 0.06);
             cairo_curve_to(cr, x + w * 0.62, y + h * 0.3, x + w * 0.94, y + h * 0.44, x + w * 0.86,
                            y + h * 0.72);
             cairo_curve_to(cr, x + w * 0.82, y + h * 0.88, x + w * 0.7, y + h * 0.94, x + w * 0.5,
                            y + h * 0.94);
             c.body(Palette::named("orange"), b, l);
             // The inner flame is painted afterwards and without an outline, so it blends in as a
             // bright core.
             c.ellipse({x + w * 0.36, y + h * 0.6, w * 0.28, h * 0.3});
             c.flat(Palette::named("yellow"), 0, {});
         }},
        {"friend",
         [](Canvas& c, const Box& b, double l) {
             disc(c, {b.x + b.w * 0.3, b.y + b.h * 0.08, b.w * 0.4, b.w * 0.4},
                  Palette::named("orange").lighter(0.4), l);
             Box body{b.x + b.w * 0.16, b.y + b.h * 0.52, b.w * 0.68, b.h * 0.4};
             // In a square box this radius is half the body's height, so the ends of the shoulders
             // are fully round.
             c.roundRect(body, b.w * 0.2);
             c.body(Palette::named("sky"), body, l);
         }},
        {"chest",
         [](Canvas& c, const Box& b, double l) {
             Box box{b.x + b.w * 0.1, b.y + b.h * 0.42, b.w * 0.8, b.h * 0.48};
             c.roundRect(box, b.w * 0.06);
             c.body(Palette::named("wood"), box, l);
             // The lid overlaps the top of the box, 0.46 against 0.42, and the latch, painted
             // last, sits across that seam.
             Box lid{b.x + b.w * 0.1, b.y + b.h * 0.16, b.w * 0.8, b.h * 0.3};
             c.roundRect(lid, b.w * 0.14);
             c.body(Palette::named("wood").lighter(0.15), lid, l);
             Box latch{b.cx() - b.w * 0.08, b.y + b.h * 0.38, b.w * 0.16, b.h * 0.16};
             c.roundRect(latch, 2);
             c.body(Palette::named("gold"), latch, l * 0.7);
         }},
        {"camera",
         [](Canvas& c, const Box& b, double l) {
             Box body{b.x + b.w * 0.08, b.y + b.h * 0.28, b.w * 0.84, b.h * 0.56};
             c.roundRect(body, b.w * 0.1);
             c.body(Palette::named("grey"), body, l);
             // In a square box the lens is centred on the body, as both have their middle at 0.56
             // of the height.
             disc(c, {b.cx() - b.w * 0.18, b.y + b.h * 0.38, b.w * 0.36, b.w * 0.36},
                  Palette::named("navy"), l);
         }},
        {"bell",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             double x = b.x, y = b.y, w = b.w, h = b.h;
             cairo_move_to(cr, x + w * 0.14, y + h * 0.76);
             cairo_curve_to(cr, x + w * 0.26, y + h * 0.6, x + w * 0.18, y + h * 0.14, x + w * 0.5,
                            y + h * 0.14);
             cairo_curve_to(cr, x + w * 0.82, y + h * 0.14, x + w * 0.74, y + h * 0.6, x + w * 0.86,
                            y + h * 0.76);
             // Closing the path draws the straight lower rim between the two curved sides.
             cairo_close_path(cr);
             c.body(Palette::named("gold"), b, l);
             // The clapper begins just above the rim, at 0.74 against 0.76, and being painted
             // later it overlaps the bell.
             c.ellipse({x + w * 0.42, y + h * 0.74, w * 0.16, h * 0.16});
             c.body(Palette::named("gold"), b, l);
         }},
        {"leaf",
         [](Canvas& c, const Box& b, double l) {
             cairo_t* cr = c.cr();
             // Two curves run from the stem end at the lower left to the tip at the upper right
             // and back, giving a pointed shape.
             cairo_move_to(cr, b.x + b.w * 0.1, b.y + b.h * 0.9);
             cairo_curve_to(cr, b.x, b.y + b.h * 0.2, b.x + b.w * 0.6, b.y, b.x + b.w * 0.92,
                            b.y + b.h * 0.08);
             cairo_curve_to(cr, b.x + b.w, b.y + b.h * 0.6, b.x + b.w * 0.5, b.y + b.h,
                            b.x + b.w * 0.1, b.y + b.h * 0.9);
             c.body(Palette::named("leaf"), b, l);
         }},
        {"shop",
         [](Canvas& c, const Box& b, double l) {
             Box body{b.x + b.w * 0.14, b.y + b.h * 0.42, b.w * 0.72, b.h * 0.48};
             c.roundRect(body, b.w * 0.05);
             c.body(Palette::cream(), body, l);
             for (int i = 0; i < 4; ++i) {
                 // The four strips start at 0.06, 0.28, 0.5 and 0.72 and end at 0.94, touching
                 // each other and overhanging the wall by 0.08 on both sides. They reach down to
                 // 0.46, which hides the wall's top edge at 0.42.
                 Box awning{b.x + b.w * (0.06 + 0.22 * i), b.y + b.h * 0.2, b.w * 0.22, b.h * 0.26};
                 c.roundRect(awning, b.w * 0.1);
                 c.body(Palette::named(i % 2 ? "white" : "red"), awning, l * 0.8);
             }
         }},
        {"lightning",
         [](Canvas& c, const Box& b, double l) {
             polygon(
                 c.cr(), b,
                 {{0.6, 0.04}, {0.18, 0.56}, {0.46, 0.56}, {0.36, 0.96}, {0.84, 0.4}, {0.54, 0.4}});
             c.body(Palette::named("yellow"), b, l);
         }},
        {"glow",
         [](Canvas& c, const Box& b, double) {
             // A white soft dot: particles tint it with their own colours.
             cairo_pattern_t* g =
                 cairo_pattern_create_radial(b.cx(), b.cy(), 0, b.cx(), b.cy(), b.w / 2);
             cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
             cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.8);
             // The last stop must be fully transparent: the gradient carries it on past the
             // radius, and the paint below is not limited to the box. For a box 100 wide, alpha is
             // 0.8 at 17.5 from the centre and 0 at 50.
             cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
             cairo_set_source(c.cr(), g);
             cairo_paint(c.cr());
             // This releases only the local reference; the context holds its own for as long as
             // the pattern is its source.
             cairo_pattern_destroy(g);
         }},
        {"medal1", [](Canvas& c, const Box& b, double l) { medal(c, b, l, 1); }},
        {"medal2", [](Canvas& c, const Box& b, double l) { medal(c, b, l, 2); }},
        {"medal3", [](Canvas& c, const Box& b, double l) { medal(c, b, l, 3); }},
        {"sparkle",
         [](Canvas& c, const Box& b, double l) {
             starPath(c.cr(), b.cx(), b.cy(), b.w * 0.48, 0.22, 4);
             // The disc is added to the star's path, and the two are filled together as one pale
             // halo that shows between the arms. The star is then traced again for the body.
             c.ellipse(b.inset(b.w * 0.3));
             setColor(c.cr(), Palette::named("yellow").withAlpha(0.35));
             cairo_fill(c.cr());
             starPath(c.cr(), b.cx(), b.cy(), b.w * 0.48, 0.22, 4);
             c.body(Palette::white().mix(Palette::named("yellow"), 0.55), b, l * 0.5);
         }},
    };
    return icons;
}

}  // namespace

// An unknown name throws before anything is saved or drawn. The box size is not checked here.
void Icons::draw(Canvas& c, const std::string& name, const Box& box) {
    auto it = table().find(name);
    if (it == table().end()) throw std::runtime_error("unknown icon: " + name);
    // Caps, joins, widths and colours set by a recipe do not leak to the caller. The current path
    // is not part of the saved state, so it should be empty on entry: a recipe that begins with an
    // arc would otherwise be joined to it.
    cairo_save(c.cr());
    // Icons get outlines a fifth thinner than bodies, so the width lies between 1.2 and 3.2. A
    // 44x60 box gives 44 / 22 * 0.8 = 1.6.
    it->second(c, box, Canvas::outlineFor(std::min(box.w, box.h)) * 0.8);
    cairo_restore(c.cr());
}

const std::vector<std::string>& Icons::names() {
    // The names are copied from the table once, on the first call, and the returned reference
    // stays valid until static objects are destroyed.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const auto& [name, fn] : table()) out.push_back(name);
        return out;
    }();
    return list;
}

}  // namespace art

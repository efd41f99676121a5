/*
 * Draws the picture for one level as cairo paths, either alone or on a decorated tile. Painting
 * works out the level for a frame, lays the tile, sizes the fruit by level and adds sparkles on
 * top, while the obstacle level skips the tile and covers nearly the whole canvas. A level picks
 * its drawing routine and its main colour from two parallel tables at index level - 1, so their
 * order must stay in step. The routines place shapes as fractions of the box they are given, and
 * the order of calls inside them is the stacking order. Line width, cap and join changes are
 * undone by the save and restore around the table call.
 */
#include "art/paint/FruitPainter.h"

#include <algorithm>
#include <cmath>

#include "art/draw/Icons.h"
#include "art/draw/Palette.h"

namespace art {
namespace {

// Indexed by level - 1, so level 1 is 0x4A6FE3 and level 15, the obstacle, is 0x5B5670. The clamp
// in colorOf assumes exactly fifteen entries.
const uint32_t kFruitColors[] = {0x4A6FE3, 0xE0294A, 0xFFD93B, 0x8E4FD8, 0xFF8C1A,
                                 0x5BC84A, 0xFF98A6, 0x8DC63F, 0xE5358F, 0xF2B42B,
                                 0x8ED9B0, 0x2E8B3A, 0xFFC83A, 0xF03C5A, 0x5B5670};

// The leaf is built lying along the x axis with its base at the origin, then moved to (x, y) and
// turned. Since y grows downwards, a negative angle lifts the tip: -0.3 points right and slightly
// up, M_PI + 0.5 points left and up.
void leaf(Canvas& c, double x, double y, double len, double angle, double line) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.8, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.8, len * 0.3, len * 0.3, len * 0.35, 0, 0);
    // The bounds are in the leaf's own rotated frame, so body must be called before the restore.
    c.body(Palette::named("leaf"), {0, -len * 0.3, len, len * 0.6}, line);
    cairo_restore(cr);
}

// One path is stroked twice: a dark line of width w + 2, then a brown one of width w on top, which
// leaves a dark rim one unit wide on each side. The first stroke has to preserve the path or the
// second would have nothing to draw.
void stem(Canvas& c, double x0, double y0, double x1, double y1, double w) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x0, y0);
    // Each control point sits straight above or below its own end point, so the stem leaves and
    // arrives vertically however far apart x0 and x1 are.
    cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, y0, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, Palette::named("brown").darker(0.4));
    cairo_set_line_width(cr, w + 2);
    cairo_stroke_preserve(cr);
    setColor(cr, Palette::named("brown"));
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// The ellipse is laid twice because filling and gloss each work on a current path; the other
// drawers here also lay the outline again before gloss.
void round(Canvas& c, const Box& b, const Color& col, double line) {
    c.ellipse(b);
    c.body(col, b, line);
    c.ellipse(b);
    c.gloss(b);
}

// Scatters n specks with a small linear congruential generator, so a given seed gives the same
// pattern on each render. Unsigned arithmetic wraps without harm. Positions cover the whole
// rectangle, not an ellipse, so the caller passes a box already shrunk to fit inside the fruit.
void dots(Canvas& c, const Box& b, const Color& col, int n, double size, unsigned seed) {
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Bits 8 to 23 are used because the lowest bits of such a generator repeat after very
        // short cycles. Dividing by 65535 maps them to 0 to 1 inclusive.
        double u = (seed >> 8 & 0xFFFF) / 65535.0;
        seed = seed * 1103515245u + 12345u;
        double v = (seed >> 8 & 0xFFFF) / 65535.0;
        c.ellipse({b.x + u * b.w - size / 2, b.y + v * b.h - size / 2, size, size * 1.3});
        c.flat(col, 0, {});
    }
}

// A blueberry: a dusty-blue berry crowned by its calyx, a small sunken star of five pointed
// sepals round a dark pit.
void blueberry(Canvas& c, const Box& b, double l) {
    Box body{b.x + b.w * 0.16, b.y + b.h * 0.2, b.w * 0.68, b.h * 0.68};
    Color blue = FruitPainter::colorOf(1);
    round(c, body, blue, l);
    cairo_t* cr = c.cr();
    // The pale bloom of a fresh berry.
    c.ellipse({body.x + body.w * 0.56, body.y + body.h * 0.5, body.w * 0.26, body.h * 0.2});
    c.flat(Palette::white().withAlpha(0.22), 0, {});
    // The calyx sits near the top of the berry. For a box 100 wide the sepals reach 12 from the
    // centre and the notches between them 5.4.
    double cx = body.cx(), cy = body.y + body.h * 0.24, outer = b.w * 0.12, inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        // Ten vertices 36 degrees apart alternate between outer and inner radius, starting with a
        // sepal pointing straight up.
        double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
        // With no current point the first line_to acts as a move_to, so the path must be empty
        // when this loop starts. The factor 0.62 flattens the star so that it seems to lie on the
        // curved top of the berry.
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.62);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.flat(blue.darker(0.35), l * 0.8, blue.darker(0.6));
    // The pit is 1.6 inner radii wide and one high, flattened by nearly the same ratio as the star
    // around it.
    c.ellipse({cx - inner * 0.8, cy - inner * 0.5, inner * 1.6, inner});
    c.flat(blue.darker(0.7), 0, {});
}

// Stems and leaf go first so that the berries cover the lower stem ends. Both stems meet at (0.56,
// 0.12) of the box. The berries overlap between 0.48 and 0.54 of the width, and the right one,
// drawn last, lies in front.
void cherry(Canvas& c, const Box& b, double l) {
    stem(c, b.x + b.w * 0.34, b.y + b.h * 0.56, b.x + b.w * 0.56, b.y + b.h * 0.12, l * 1.3);
    stem(c, b.x + b.w * 0.68, b.y + b.h * 0.6, b.x + b.w * 0.56, b.y + b.h * 0.12, l * 1.3);
    leaf(c, b.x + b.w * 0.56, b.y + b.h * 0.14, b.w * 0.26, -0.3, l * 0.8);
    round(c, {b.x + b.w * 0.1, b.y + b.h * 0.48, b.w * 0.44, b.h * 0.44}, FruitPainter::colorOf(2),
          l);
    round(c, {b.x + b.w * 0.48, b.y + b.h * 0.52, b.w * 0.42, b.h * 0.42}, FruitPainter::colorOf(2),
          l);
}

void lemon(Canvas& c, const Box& b, double l) {
    cairo_t* cr = c.cr();
    double cx = b.cx(), cy = b.cy() + b.h * 0.04;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    double rx = b.w * 0.4, ry = b.h * 0.3;
    // The tips reach 1.12 rx, a little beyond the box handed to body. The control points at 1.35
    // ry put the top of the curve at 0.75 * 1.35, or about 1.01 ry, so the sides match the box
    // height.
    cairo_move_to(cr, -rx * 1.12, 0);
    cairo_curve_to(cr, -rx, -ry * 1.35, rx, -ry * 1.35, rx * 1.12, 0);
    cairo_curve_to(cr, rx, ry * 1.35, -rx, ry * 1.35, -rx * 1.12, 0);
    Box local{-rx, -ry, 2 * rx, 2 * ry};
    c.body(FruitPainter::colorOf(3), local, l);
    c.ellipse({-rx * 0.6, -ry * 0.8, rx * 1.0, ry * 0.6});
    c.flat(Palette::white().withAlpha(0.45), 0, {});
    cairo_restore(cr);
    // Drawn after the restore, so this position and angle are measured on the upright box and not
    // in the lemon's tilted frame.
    leaf(c, cx + b.w * 0.24, cy - b.h * 0.26, b.w * 0.22, -0.9, l * 0.8);
}

void grapes(Canvas& c, const Box& b, double l) {
    stem(c, b.cx(), b.y + b.h * 0.26, b.cx() + b.w * 0.04, b.y + b.h * 0.08, l * 1.4);
    leaf(c, b.cx() + b.w * 0.02, b.y + b.h * 0.16, b.w * 0.3, -0.2, l * 0.8);
    // Each row holds its height as a share of the box and its number of grapes. Rows run from top
    // to bottom, so lower grapes overlap the ones above.
    const double rows[][2] = {{0.26, 4}, {0.44, 3}, {0.6, 2}, {0.74, 1}};
    double r = b.w * 0.105;
    for (const auto& row : rows) {
        int n = int(row[1]);
        for (int i = 0; i < n; ++i) {
            // Centres the row on the box. Four grapes sit at -1.5, -0.5, 0.5 and 1.5 steps; a step
            // of 1.8 r is less than the diameter of 2 r, so neighbours overlap and leave no gaps.
            double x = b.cx() + (i - (n - 1) / 2.0) * r * 1.8;
            round(c, {x - r, b.y + b.h * row[0] + b.h * 0.06 - r, 2 * r, 2 * r},
                  FruitPainter::colorOf(4), l * 0.8);
        }
    }
}

void orange(Canvas& c, const Box& b, double l) {
    Box body{b.x + b.w * 0.1, b.y + b.h * 0.16, b.w * 0.8, b.h * 0.78};
    round(c, body, FruitPainter::colorOf(5), l);
    // The pores are spread over a rectangle, so the inset keeps those near its corners from
    // falling outside the round body. The fixed seed 5 keeps the pattern the same between renders.
    dots(c, body.inset(b.w * 0.12), FruitPainter::colorOf(5).darker(0.2).withAlpha(0.5), 9,
         b.w * 0.03, 5);
    leaf(c, b.cx(), b.y + b.h * 0.2, b.w * 0.28, -0.6, l * 0.8);
    // This button goes on after the leaf to cover the point where the leaf joins the fruit.
    c.ellipse({b.cx() - b.w * 0.04, b.y + b.h * 0.16, b.w * 0.08, b.h * 0.06});
    c.flat(Palette::named("leaf").darker(0.3), 0, {});
}

void apple(Canvas& c, const Box& b, double l) {
    cairo_t* cr = c.cr();
    double x = b.x, y = b.y, w = b.w, h = b.h;
    // The outline starts in the dip at the top, runs down the right side to the notch at the
    // bottom and returns up the left. The left control points mirror the right ones about the
    // middle, for example 0.98 and 0.02, so change them in pairs.
    cairo_move_to(cr, x + w * 0.5, y + h * 0.3);
    cairo_curve_to(cr, x + w * 0.7, y + h * 0.14, x + w * 0.98, y + h * 0.26, x + w * 0.92,
                   y + h * 0.58);
    cairo_curve_to(cr, x + w * 0.86, y + h * 0.88, x + w * 0.66, y + h * 0.96, x + w * 0.5,
                   y + h * 0.88);
    cairo_curve_to(cr, x + w * 0.34, y + h * 0.96, x + w * 0.14, y + h * 0.88, x + w * 0.08,
                   y + h * 0.58);
    cairo_curve_to(cr, x + w * 0.02, y + h * 0.26, x + w * 0.3, y + h * 0.14, x + w * 0.5,
                   y + h * 0.3);
    c.body(FruitPainter::colorOf(6), b, l);
    c.ellipse({x + w * 0.2, y + h * 0.32, w * 0.22, h * 0.2});
    c.flat(Palette::white().withAlpha(0.5), 0, {});
    // The stem starts slightly below the dip at 0.3 and is drawn after the body, so it appears to
    // grow out of the hollow.
    stem(c, x + w * 0.5, y + h * 0.32, x + w * 0.54, y + h * 0.1, l * 1.4);
    leaf(c, x + w * 0.54, y + h * 0.18, w * 0.26, -0.5, l * 0.8);
}

void peach(Canvas& c, const Box& b, double l) {
    cairo_t* cr = c.cr();
    double x = b.x, y = b.y, w = b.w, h = b.h;
    cairo_move_to(cr, x + w * 0.5, y + h * 0.22);
    cairo_curve_to(cr, x + w * 1.02, y + h * 0.1, x + w * 1.0, y + h * 0.8, x + w * 0.52,
                   y + h * 0.92);
    cairo_curve_to(cr, x + w * 0.0, y + h * 0.8, x - w * 0.02, y + h * 0.1, x + w * 0.5,
                   y + h * 0.22);
    Color col = FruitPainter::colorOf(7);
    c.body(col, b, l);
    // The crease is an open curve that is stroked and not filled. It bows to the right, following
    // the bulge of the fruit, and stops short of the bottom edge at 0.92.
    cairo_move_to(cr, x + w * 0.5, y + h * 0.24);
    cairo_curve_to(cr, x + w * 0.62, y + h * 0.44, x + w * 0.62, y + h * 0.7, x + w * 0.52,
                   y + h * 0.88);
    setColor(cr, col.darker(0.45));
    cairo_set_line_width(cr, l);
    cairo_stroke(cr);
    c.ellipse({x + w * 0.2, y + h * 0.3, w * 0.24, h * 0.24});
    c.flat(Color::hex(0xFFE1C4).withAlpha(0.7), 0, {});
    leaf(c, x + w * 0.5, y + h * 0.22, w * 0.3, -0.35, l * 0.8);
    // Adding M_PI turns the second leaf to the left; the extra 0.5 then lifts its tip, so the pair
    // spreads from one point.
    leaf(c, x + w * 0.5, y + h * 0.22, w * 0.24, M_PI + 0.5, l * 0.8);
}

void kiwi(Canvas& c, const Box& b, double l) {
    Box rind{b.x + b.w * 0.08, b.y + b.h * 0.12, b.w * 0.84, b.h * 0.8};
    round(c, rind, Color::hex(0x9A6A3E), l);
    // Rind, flesh and core are nested boxes, each derived from the one before, so moving the rind
    // moves the rest with it.
    Box flesh = rind.inset(b.w * 0.07);
    c.ellipse(flesh);
    c.body(FruitPainter::colorOf(8), flesh, l * 0.6);
    Box core = flesh.inset(flesh.w * 0.32);
    c.ellipse(core);
    c.flat(Color::hex(0xF4F7C8), 0, {});
    cairo_t* cr = c.cr();
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * M_PI / 14, r = flesh.w * 0.25;
        // Seeds stand on a ring around the core at a quarter of the flesh width. The 1.8 and 2.6
        // are half of the seed's 3.6 by 5.2 size and centre it on its point; that size is in
        // canvas units and does not scale with the box.
        c.ellipse({flesh.cx() + std::cos(a) * r - 1.8, flesh.cy() + std::sin(a) * r * 0.95 - 2.6,
                   3.6, 5.2});
        c.flat(Palette::named("black"), 0, {});
    }
    c.ellipse(flesh);
    cairo_new_path(cr);
}

void dragonfruit(Canvas& c, const Box& b, double l) {
    Color col = FruitPainter::colorOf(9);
    Box body{b.x + b.w * 0.14, b.y + b.h * 0.16, b.w * 0.72, b.h * 0.78};
    cairo_t* cr = c.cr();
    // Scales: green-tipped flames around a magenta egg.
    for (int i = 0; i < 7; ++i) {
        // Seven scales fan out 0.5 radians apart, with i = 3 pointing straight up and the outer
        // ones 1.5 radians to either side. They are drawn before the body, which then hides their
        // bases.
        double a = -M_PI / 2 + (i - 3) * 0.5, r = body.w * 0.5;
        double sx = body.cx() + std::cos(a) * r * 0.9, sy = body.cy() + std::sin(a) * r * 1.05;
        cairo_save(cr);
        cairo_translate(cr, sx, sy);
        // The scale is modelled pointing up, which is angle -M_PI / 2, so a quarter turn is added
        // to make it point outwards.
        cairo_rotate(cr, a + M_PI / 2);
        cairo_move_to(cr, -b.w * 0.07, b.h * 0.06);
        cairo_curve_to(cr, -b.w * 0.04, -b.h * 0.05, 0, -b.h * 0.1, b.w * 0.02, -b.h * 0.14);
        cairo_curve_to(cr, b.w * 0.05, -b.h * 0.05, b.w * 0.07, 0, b.w * 0.07, b.h * 0.06);
        c.body(Palette::named("lime"), {-b.w * 0.07, -b.h * 0.14, b.w * 0.14, b.h * 0.2}, l * 0.7);
        cairo_restore(cr);
    }
    c.ellipse(body);
    c.body(col, body, l);
    for (int i = 0; i < 5; ++i) {
        // Integer division and remainder lay five marks in rows of three: the first three at 0.22,
        // 0.5 and 0.78 of the width, the remaining two in the row below.
        double sx = body.x + body.w * (0.22 + 0.28 * (i % 3)),
               sy = body.y + body.h * (0.4 + 0.26 * (i / 3));
        cairo_move_to(cr, sx - b.w * 0.06, sy + b.h * 0.03);
        cairo_curve_to(cr, sx - b.w * 0.02, sy - b.h * 0.02, sx + b.w * 0.02, sy - b.h * 0.06,
                       sx + b.w * 0.06, sy - b.h * 0.08);
        setColor(cr, Palette::named("lime"));
        cairo_set_line_width(cr, l * 1.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    c.ellipse(body);
    c.gloss(body);
}

void pineapple(Canvas& c, const Box& b, double l) {
    // Five leaves share one base, the middle one upright and longest at 0.34 of the height, the
    // outer ones 0.24 long and turned 0.7 radians aside. The body comes later and covers the base.
    for (int i = -2; i <= 2; ++i)
        leaf(c, b.cx(), b.y + b.h * 0.36, b.h * (0.34 - std::abs(i) * 0.05), -M_PI / 2 + i * 0.35,
             l * 0.8);
    Box body{b.x + b.w * 0.2, b.y + b.h * 0.32, b.w * 0.6, b.h * 0.62};
    c.ellipse(body);
    c.body(FruitPainter::colorOf(10), body, l);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.ellipse(body);
    // The clip trims the lattice to the fruit's outline. It stays in force until the restore, so
    // the gloss has to come after that.
    cairo_clip(cr);
    for (int i = -6; i <= 6; ++i) {
        double off = i * b.w * 0.1;
        cairo_move_to(cr, body.x + off, body.y);
        // Moving body.h sideways while dropping body.h gives a 45 degree line. Offsets from -0.6
        // to 0.6 of the box width start some lines well outside the body, so that the lower
        // corners of the lattice are filled too.
        cairo_line_to(cr, body.x + off + body.h, body.y + body.h);
        cairo_move_to(cr, body.x + body.w - off, body.y);
        cairo_line_to(cr, body.x + body.w - off - body.h, body.y + body.h);
    }
    setColor(cr, FruitPainter::colorOf(10).darker(0.45).withAlpha(0.6));
    cairo_set_line_width(cr, l * 0.8);
    // The whole lattice is stroked as one path, so its translucent lines do not get darker where
    // they cross.
    cairo_stroke(cr);
    cairo_restore(cr);
    c.ellipse(body);
    c.gloss(body, 0.45);
}

void melon(Canvas& c, const Box& b, double l) {
    Box body{b.x + b.w * 0.07, b.y + b.h * 0.12, b.w * 0.86, b.h * 0.82};
    round(c, body, FruitPainter::colorOf(11), l);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.ellipse(body);
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {
        double a = i * 0.45;
        // The net lines start and end 4 units outside the body so that the clip, not a line end,
        // forms their edge. Seven run across and seven down, each set stepping by 0.14 of the
        // body.
        cairo_move_to(cr, body.x - 4, body.y + body.h * (0.1 + 0.14 * i) + std::sin(a) * 4);
        cairo_curve_to(cr, body.cx(), body.y + body.h * (0.02 + 0.14 * i), body.cx(),
                       body.y + body.h * (0.2 + 0.14 * i), body.x + body.w + 4,
                       body.y + body.h * (0.08 + 0.14 * i));
        cairo_move_to(cr, body.x + body.w * (0.1 + 0.14 * i), body.y - 4);
        cairo_curve_to(cr, body.x + body.w * (0.02 + 0.14 * i), body.cy(),
                       body.x + body.w * (0.2 + 0.14 * i), body.cy(),
                       body.x + body.w * (0.08 + 0.14 * i), body.y + body.h + 4);
    }
    setColor(cr, Palette::white().withAlpha(0.55));
    cairo_set_line_width(cr, l * 0.6);
    // A single stroke for both directions keeps the translucent white even at the crossings.
    cairo_stroke(cr);
    cairo_restore(cr);
    stem(c, b.cx(), b.y + b.h * 0.14, b.cx() + b.w * 0.08, b.y + b.h * 0.04, l * 1.4);
}

void watermelon(Canvas& c, const Box& b, double l) {
    Box body{b.x + b.w * 0.05, b.y + b.h * 0.1, b.w * 0.9, b.h * 0.84};
    Color col = FruitPainter::colorOf(12);
    c.ellipse(body);
    c.body(col.lighter(0.25), body, l);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.ellipse(body);
    cairo_clip(cr);
    // Seven stripes stand 0.16 of the body width apart, with the middle one on the axis; the clip
    // cuts off whatever leaves the rind.
    for (int i = -3; i <= 3; ++i) {
        double x = body.cx() + i * body.w * 0.16;
        cairo_move_to(cr, x, body.y);
        // Eight steps down the body swing right on odd k and left on even k. The term with i
        // shifts outer stripes further out towards the bottom: for i = 3 it grows from -0.034 of
        // the box width at k = 1 to 0.045 at k = 8.
        for (int k = 1; k <= 8; ++k)
            cairo_line_to(cr, x + (k % 2 ? 1 : -1) * b.w * 0.025 + i * b.w * 0.03 * (k / 8.0 - 0.5),
                          body.y + body.h * k / 8.0);
    }
    setColor(cr, col.darker(0.2));
    cairo_set_line_width(cr, b.w * 0.065);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    c.ellipse(body);
    c.gloss(body);
    stem(c, b.cx(), b.y + b.h * 0.12, b.cx() - b.w * 0.06, b.y + b.h * 0.03, l * 1.4);
}

void starfruit(Canvas& c, const Box& b, double l) {
    cairo_t* cr = c.cr();
    double cx = b.cx(), cy = b.cy() + b.h * 0.03, r = b.w * 0.47;
    for (int i = 0; i < 10; ++i) {
        // Even vertices are the five tips at full radius, odd ones the notches at 0.56 of it. The
        // first tip points straight up.
        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.56 : r;
        double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.body(FruitPainter::colorOf(13), b, l);
    for (int i = 0; i < 5; ++i) {
        // Steps of a fifth of a turn from the top hit the tips and skip the notches, so each rib
        // runs towards a point and ends at 0.8 of its length.
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 0.8 * std::cos(a), cy + r * 0.8 * std::sin(a));
    }
    setColor(cr, Palette::white().withAlpha(0.6));
    cairo_set_line_width(cr, l);
    cairo_stroke(cr);
    c.ellipse({cx - r * 0.18, cy - r * 0.18, r * 0.36, r * 0.36});
    c.body(Palette::named("ruby"), b, l * 0.7);
}

void royalberry(Canvas& c, const Box& b, double l) {
    cairo_t* cr = c.cr();
    double x = b.x, y = b.y, w = b.w, h = b.h;
    // The heart-like outline starts at the bottom tip, climbs the left side to the dip at 0.36 and
    // comes down the right as its mirror image.
    cairo_move_to(cr, x + w / 2, y + h * 0.96);
    cairo_curve_to(cr, x + w * 0.02, y + h * 0.74, x + w * 0.02, y + h * 0.3, x + w / 2,
                   y + h * 0.36);
    cairo_curve_to(cr, x + w * 0.98, y + h * 0.3, x + w * 0.98, y + h * 0.74, x + w / 2,
                   y + h * 0.96);
    c.body(FruitPainter::colorOf(14), b, l);
    for (int i = 0; i < 9; ++i) {
        // Three rows of three seeds. The i / 3 % 2 term is 1 just for the middle row, moving it
        // right by 0.08 of the width to stagger the pattern.
        double sx = x + w * (0.3 + 0.2 * (i % 3)) + (i / 3 % 2) * w * 0.08,
               sy = y + h * (0.5 + 0.13 * (i / 3));
        c.ellipse({sx - w * 0.02, sy - h * 0.03, w * 0.04, h * 0.06});
        c.flat(Palette::named("yellow"), 0, {});
    }
    cairo_move_to(cr, x + w * 0.3, y + h * 0.36);
    cairo_curve_to(cr, x + w * 0.1, y + h * 0.5, x + w * 0.4, y + h * 0.58, x + w * 0.42,
                   y + h * 0.5);
    c.flat(Palette::white().withAlpha(0.4), 0, {});
    leaf(c, x + w * 0.5, y + h * 0.38, w * 0.22, M_PI + 0.4, l * 0.7);
    leaf(c, x + w * 0.5, y + h * 0.38, w * 0.22, -0.4, l * 0.7);
    // Drawn last so that the crown covers the point where the two leaves meet. It rises 0.02 of
    // the height above the box.
    Icons::draw(c, "crown", {x + w * 0.25, y - h * 0.02, w * 0.5, h * 0.4});
}

void obstacle(Canvas& c, const Box& b, double l) {
    cairo_t* cr = c.cr();
    Color stone = FruitPainter::colorOf(FruitPainter::kObstacle);
    Box body = b.inset(b.w * 0.04);
    c.roundRect(body, Canvas::radius(0));
    c.body(stone, body, l * 1.2);
    Box face = body.inset(b.w * 0.12);
    c.roundRect(face, Canvas::radius(0) / 2);
    c.flat(stone.lighter(0.12), l * 0.8, stone.darker(0.5));
    // Cracks and rivets: a slab of rock bolted in place, nothing edible about it.
    cairo_move_to(cr, face.x + face.w * 0.2, face.y);
    cairo_line_to(cr, face.x + face.w * 0.38, face.y + face.h * 0.34);
    cairo_line_to(cr, face.x + face.w * 0.3, face.y + face.h * 0.56);
    cairo_line_to(cr, face.x + face.w * 0.52, face.y + face.h);
    // The second crack starts at a corner of the first one, at (0.38, 0.34) of the face, so the
    // two read as one branching fracture.
    cairo_move_to(cr, face.x + face.w * 0.38, face.y + face.h * 0.34);
    cairo_line_to(cr, face.x + face.w * 0.74, face.y + face.h * 0.44);
    cairo_line_to(cr, face.x + face.w, face.y + face.h * 0.36);
    setColor(cr, stone.darker(0.7));
    cairo_set_line_width(cr, l * 1.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    double rv = b.w * 0.07;
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks left or right and the high bit top or bottom, which visits the
        // four corners.
        double rx = i % 2 ? body.x + body.w - b.w * 0.1 : body.x + b.w * 0.1;
        double ry = i / 2 ? body.y + body.h - b.h * 0.1 : body.y + b.h * 0.1;
        c.ellipse({rx - rv / 2, ry - rv / 2, rv, rv});
        c.body(Palette::named("grey").lighter(0.3), b, l * 0.6);
    }
}

// The tile under a fruit: pale in the fruit's colour, dressed up level by level.
void tile(Canvas& c, int level, const Box& b) {
    cairo_t* cr = c.cr();
    Color col = FruitPainter::colorOf(level);
    // Decorations build up by level: an inner ring from 4, corner studs from 7, a gold ring with
    // ruby studs from 10, a gold face with rays from 13.
    bool gold = level >= 13;
    Color face = gold ? Palette::named("gold").lighter(0.35) : col.lighter(0.78);
    double line = Canvas::outlineFor(b.w);
    Box t = b.inset(2);
    // The face loses 3 more units at the bottom, leaving room below it for the contact shadow,
    // which is laid from the full box.
    t.h -= 3;
    c.contactShadow(b);
    c.roundRect(t, Canvas::radius(2));
    c.body(face, t, line);
    if (gold) {
        cairo_save(cr);
        c.roundRect(t, Canvas::radius(2));
        cairo_clip(cr);
        // Stepping by 2 fills alternate 30 degree wedges, giving six rays with equal gaps. They
        // reach a full tile width from the centre, past the corners, and the clip cuts them to the
        // rounded face.
        for (int i = 0; i < 12; i += 2) {
            double a0 = i * M_PI / 6, a1 = a0 + M_PI / 6;
            cairo_move_to(cr, t.cx(), t.cy());
            cairo_line_to(cr, t.cx() + t.w * std::cos(a0), t.cy() + t.w * std::sin(a0));
            cairo_line_to(cr, t.cx() + t.w * std::cos(a1), t.cy() + t.w * std::sin(a1));
            cairo_close_path(cr);
        }
        setColor(cr, Palette::white().withAlpha(0.28));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (level >= 4) {
        c.roundRect(t.inset(line * 2.2), Canvas::radius(1));
        setColor(cr, (level >= 10 ? Palette::named("gold") : col.lighter(0.35)).withAlpha(0.9));
        cairo_set_line_width(cr, level >= 10 ? line * 1.3 : line * 0.8);
        cairo_stroke(cr);
    }
    if (level >= 7) {
        double s = b.w * 0.055;
        for (int i = 0; i < 4; ++i) {
            // The right and bottom cases subtract 1.2 s, the stud's own size plus the 0.2 s
            // margin, so the studs are equally far from each side.
            double x = i % 2 ? t.x + t.w - line * 2.2 - s * 1.2 : t.x + line * 2.2 + s * 0.2;
            double y = i / 2 ? t.y + t.h - line * 2.2 - s * 1.2 : t.y + line * 2.2 + s * 0.2;
            c.ellipse({x, y, s, s});
            c.body(level >= 10 ? Palette::named("ruby") : col, {x, y, s, s}, line * 0.5);
        }
    }
    // The gloss goes on last, over the rays, ring and studs.
    c.roundRect(t, Canvas::radius(2));
    c.gloss(t, 0.35);
}

// Levels 10 to 12 get one sparkle at the upper right, 13 and above get three, and lower levels
// none.
void sparkles(Canvas& c, const Box& b, int level) {
    int n = level >= 13 ? 3 : level >= 10 ? 1 : 0;
    // Each spot is a centre x, a centre y and a size. The size is a share of the width for both
    // sides, which keeps the sparkle square.
    const double spots[][3] = {{0.82, 0.16, 0.2}, {0.14, 0.8, 0.14}, {0.86, 0.78, 0.12}};
    for (int i = 0; i < n; ++i)
        Icons::draw(c, "sparkle",
                    {b.x + b.w * spots[i][0] - b.w * spots[i][2] / 2,
                     b.y + b.h * spots[i][1] - b.w * spots[i][2] / 2, b.w * spots[i][2],
                     b.w * spots[i][2]});
}

}  // namespace

// Out-of-range levels take the nearest end of the table: 0 gives the colour of level 1, and 20
// that of level 15.
Color FruitPainter::colorOf(int level) {
    return Color::hex(kFruitColors[std::clamp(level, 1, 15) - 1]);
}

void FruitPainter::fruit(Canvas& c, int level, const Box& b) {
    using Fn = void (*)(Canvas&, const Box&, double);
    // The order has to match kFruitColors, and the routines also name their own level when they
    // call colorOf, so moving an entry means changing all three.
    static const Fn fruits[] = {blueberry, cherry,     lemon,     grapes,      orange,
                                apple,     peach,      kiwi,      dragonfruit, pineapple,
                                melon,     watermelon, starfruit, royalberry,  obstacle};
    cairo_save(c.cr());
    fruits[std::clamp(level, 1, 15) - 1](c, b, Canvas::outlineFor(b.w) * 0.85);
    cairo_restore(c.cr());
}

void FruitPainter::paint(Canvas& c, const Entry& e, int frame) {
    int level = int(e.number("level", frame + 1 + e.number("from", 0)));
    Box all = c.bounds();
    bool withTile = e.number("tile", 1) != 0 && level != kObstacle;
    // The obstacle's slab is its own background, so it returns before any tile, size or sparkle
    // work.
    if (level == kObstacle) {
        fruit(c, level, all.inset(all.w * 0.02));
        return;
    }
    if (withTile) tile(c, level, all);
    // Higher levels fill more of their tile: the eye reads size as worth.
    double share = withTile ? 0.62 + 0.018 * std::min(level, 14) : 0.96;
    // On a tile of 100 by 100, level 1 gets a side of 63.8 and level 14 one of 87.2. Using the
    // shorter canvas side keeps the box square.
    double side = std::min(all.w, all.h) * share;
    // With a tile the fruit moves up by 2, because the tile's face ends higher than the canvas
    // does.
    fruit(c, level, {all.cx() - side / 2, all.cy() - side / 2 - (withTile ? 2 : 0), side, side});
    if (withTile) sparkles(c, all, level);
}

}  // namespace art

/*
 * Draws one character from ellipses, triangles and curves inside a square centred in the given
 * area, so that it scales with that area. paint turns the entry and frame into a kind, a face and
 * a step; draw looks the kind up and layers shadow, feet, ears, body, face and keepsake, with
 * later parts hiding the roots of earlier ones. A save and restore in draw wraps everything but
 * the shadow, which lets the figure hop and lean while its shadow stays on the ground. Sizes are
 * fractions of the square or of the head, and y grows downward.
 */
#include "art/paint/CharacterPainter.h"

#include <algorithm>
#include <cmath>

#include "art/draw/Icons.h"
#include "art/draw/Palette.h"

namespace art {
namespace {

enum class Ears { Round, Cat, Bunny, Frog, Fox, Bear, Horns, Wool, Sprout };

// The kind number is the row's index in the table below, so the mascot must stay at index kKinds,
// after the others. An empty keepsake means that no icon is drawn.
struct Look {
    uint32_t body;
    Ears ears;
    const char* keepsake;  // the icon of the bonus the kind brings
};

// DONDON, ROONEY, BONBON, MINGKY, BEBE, KONANG, ADOL, SHASHA, YUYU, then the mascot.
const Look kLooks[] = {
    {0x7CC8F2, Ears::Round, "clock"},    {0xFFC845, Ears::Cat, "coin"},
    {0xFF9CC2, Ears::Bunny, "star"},     {0xB08AF0, Ears::Horns, "lightning"},
    {0x86D65A, Ears::Frog, "hourglass"}, {0xFF9A45, Ears::Fox, "clockplus"},
    {0xC08A5C, Ears::Bear, "trophy"},    {0xF0605A, Ears::Horns, "fire"},
    {0xF4F0EA, Ears::Wool, "crown"},     {0xFFB48A, Ears::Sprout, ""},
};

void ear(Canvas& c, const Box& b, const Color& col, double line) {
    c.ellipse(b);
    c.body(col, b, line);
    c.ellipse(b.inset(b.w * 0.25));
    c.flat(Palette::named("pink").lighter(0.4), 0, {});
}

// Expects the corners as base, tip, base: the box handed to body takes its width from the first
// and last corners and its height from the tip and the last one. The added 1 keeps both above
// zero.
void tri(Canvas& c, double x0, double y0, double x1, double y1, double x2, double y2,
         const Color& col, double line) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
    c.body(col,
           {std::min({x0, x1, x2}), std::min({y0, y1, y2}), std::abs(x2 - x0) + 1,
            std::abs(y2 - y1) + 1},
           line);
}

// Pairs sit at mirrored fractions of the head width: the round ears span 0.04 to 0.34 and 0.66 to
// 0.96. Horns and Sprout ignore col, so they keep their own colours on a grey character.
void ears(Canvas& c, Ears kind, const Box& head, const Color& col, double l) {
    double w = head.w, x = head.x, y = head.y;
    switch (kind) {
        case Ears::Round:
            for (int s = 0; s < 2; ++s)
                ear(c, {x + (s ? w * 0.66 : w * 0.04), y - w * 0.02, w * 0.3, w * 0.3}, col, l);
            break;
        case Ears::Bear:
            for (int s = 0; s < 2; ++s)
                ear(c, {x + (s ? w * 0.62 : w * 0.02), y - w * 0.08, w * 0.36, w * 0.36}, col, l);
            break;
        case Ears::Cat:
        case Ears::Fox:
            for (int s = 0; s < 2; ++s) {
                double bx = s ? x + w * 0.62 : x + w * 0.06, tip = kind == Ears::Fox ? 0.26 : 0.18;
                tri(c, bx, y + w * 0.3, bx + w * (s ? 0.26 : 0.06), y - w * tip, bx + w * 0.32,
                    y + w * 0.22, col, l);
            }
            break;
        case Ears::Bunny:
            for (int s = 0; s < 2; ++s) {
                Box e{x + w * (s ? 0.56 : 0.2), y - w * 0.36, w * 0.24, w * 0.54};
                cairo_save(c.cr());
                // Turns the ear about the middle of its lower end, so that the tips spread outward
                // while the roots stay put.
                cairo_translate(c.cr(), e.cx(), e.y + e.h);
                cairo_rotate(c.cr(), s ? 0.18 : -0.18);
                cairo_translate(c.cr(), -e.cx(), -(e.y + e.h));
                ear(c, e, col, l);
                cairo_restore(c.cr());
            }
            break;
        case Ears::Frog:
            for (int s = 0; s < 2; ++s)
                ear(c, {x + (s ? w * 0.58 : w * 0.06), y - w * 0.12, w * 0.36, w * 0.34}, col, l);
            break;
        case Ears::Horns:
            for (int s = 0; s < 2; ++s) {
                double bx = s ? x + w * 0.64 : x + w * 0.16;
                tri(c, bx, y + w * 0.18, bx + w * 0.1, y - w * 0.22, bx + w * 0.2, y + w * 0.16,
                    Palette::named("yellow"), l);
            }
            break;
        case Ears::Wool:
            for (int i = 0; i < 7; ++i) {
                // The angles run from pi to two pi, the upper half since y grows downward: seven
                // puffs, 30 degrees apart.
                double a = M_PI + i * M_PI / 6;
                Box p{head.cx() + std::cos(a) * w * 0.46 - w * 0.14,
                      head.cy() + std::sin(a) * w * 0.42 - w * 0.14, w * 0.28, w * 0.28};
                c.ellipse(p);
                c.body(col, p, l);
            }
            break;
        case Ears::Sprout: {
            cairo_t* cr = c.cr();
            cairo_move_to(cr, head.cx(), y + w * 0.08);
            cairo_curve_to(cr, head.cx(), y - w * 0.1, head.cx() + w * 0.05, y - w * 0.14,
                           head.cx() + w * 0.02, y - w * 0.2);
            setColor(cr, Palette::named("leaf").darker(0.3));
            cairo_set_line_width(cr, l * 1.4);
            cairo_stroke(cr);
            Icons::draw(c, "leaf", {head.cx() - w * 0.02, y - w * 0.34, w * 0.3, w * 0.26});
            break;
        }
    }
}

// Draws eyes, cheeks and mouth by face name. A name without a branch of its own, such as "grey" or
// "run", gets round eyes and a smile; "happy" has its own eyes but shares that smile.
void eyes(Canvas& c, const Box& head, const std::string& face) {
    cairo_t* cr = c.cr();
    double w = head.w, ey = head.y + head.h * 0.46;
    for (int s = 0; s < 2; ++s) {
        double ex = head.x + w * (s ? 0.66 : 0.34);
        if (face == "fever") {
            Icons::draw(c, "star", {ex - w * 0.1, ey - w * 0.1, w * 0.2, w * 0.2});
        } else if (face == "cry" || face == "happy") {
            // cairo_arc first draws a line from the current point if there is one, so the path is
            // emptied here.
            cairo_new_path(cr);
            // With y growing downward, the negative direction from 0 to pi passes over the top and
            // arches the eye, while cairo_arc passes below and makes it droop.
            if (face == "happy")
                cairo_arc_negative(cr, ex, ey + w * 0.03, w * 0.06, 0, M_PI);
            else
                cairo_arc(cr, ex, ey - w * 0.02, w * 0.06, 0, M_PI);
            setColor(cr, Palette::named("black"));
            cairo_set_line_width(cr, w * 0.035);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else {
            c.ellipse({ex - w * 0.07, ey - w * 0.09, w * 0.14, w * 0.18});
            c.flat(Palette::named("black"), 0, {});
            c.ellipse({ex - w * 0.035, ey - w * 0.07, w * 0.05, w * 0.06});
            c.flat(Palette::white(), 0, {});
        }
        c.ellipse({ex - w * (s ? 0.02 : 0.14), ey + w * 0.08, w * 0.16, w * 0.09});
        c.flat(Palette::named("pink").withAlpha(0.55), 0, {});
    }
    double my = head.y + head.h * 0.64;
    cairo_new_path(cr);
    if (face == "fever") {
        cairo_arc(cr, head.cx(), my, w * 0.1, 0, M_PI);
        cairo_close_path(cr);
        c.flat(Color::hex(0xB0303A), w * 0.02, Palette::named("black"));
    } else if (face == "cry") {
        cairo_arc_negative(cr, head.cx(), my + w * 0.06, w * 0.06, 0, M_PI);
        setColor(cr, Palette::named("black"));
        cairo_set_line_width(cr, w * 0.03);
        cairo_stroke(cr);
        c.ellipse({head.x + w * 0.27, head.y + head.h * 0.56, w * 0.07, w * 0.1});
        c.flat(Palette::named("sky"), 0, {});
    } else {
        cairo_arc(cr, head.cx(), my - w * 0.02, w * 0.06, 0.2, M_PI - 0.2);
        setColor(cr, Palette::named("black"));
        cairo_set_line_width(cr, w * 0.03);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

}  // namespace

void CharacterPainter::draw(Canvas& c, int kind, const Box& area, const std::string& face,
                            double step) {
    // A kind past the table draws the mascot and a negative one draws kind 0, so the index stays
    // in range.
    const Look& look = kLooks[std::clamp(kind, 0, kKinds)];
    Color col = Color::hex(look.body);
    if (face == "grey") col = Color::hex(0xB8B4C4);
    double side = std::min(area.w, area.h);
    Box b{area.cx() - side / 2, area.cy() - side / 2, side, side};
    double l = Canvas::outlineFor(side) * 0.9;
    cairo_t* cr = c.cr();
    bool running = step > 0 || face == "run";
    // At step 1/8 the sine first peaks, so a runner 100 wide rises by 7. The absolute value taken
    // below turns each half wave into a hop, four to a cycle.
    double bob = std::sin(step * M_PI * 4) * side * (running ? 0.07 : 0.03);
    c.contactShadow({b.x + side * 0.15, b.y, side * 0.7, side});
    cairo_save(cr);
    cairo_translate(cr, 0, -std::abs(bob));
    if (running) {
        // Lean into the run around the feet.
        cairo_translate(cr, b.cx(), b.y + side);
        cairo_rotate(cr, 0.12);
        cairo_translate(cr, -b.cx(), -(b.y + side));
    }
    // Feet, then the round body, then head features: a squat, friendly silhouette.
    for (int s = 0; s < 2; ++s) {
        // The half turn between the feet makes them swing opposite ways, one full stride per
        // cycle.
        double swing = std::sin(step * M_PI * 2 + s * M_PI) * side * (running ? 0.16 : 0.06);
        Box foot{b.x + side * (s ? 0.56 : 0.22) + swing, b.y + side * 0.84, side * 0.22,
                 side * 0.12};
        c.ellipse(foot);
        c.body(col.darker(0.15), foot, l);
    }
    Box head{b.x + side * 0.13, b.y + side * 0.27, side * 0.74, side * 0.64};
    if (look.ears == Ears::Fox) {
        cairo_move_to(cr, head.x + head.w * 0.9, head.y + head.h * 0.8);
        cairo_curve_to(cr, b.x + side * 1.02, b.y + side * 0.7, b.x + side * 1.0, b.y + side * 0.4,
                       b.x + side * 0.92, b.y + side * 0.36);
        cairo_curve_to(cr, b.x + side * 0.86, b.y + side * 0.56, head.x + head.w * 0.8,
                       head.y + head.h * 0.7, head.x + head.w * 0.9, head.y + head.h * 0.8);
        c.body(col, b, l);
    }
    // Ears go under the head, but the wool puffs lie over its edge and so wait until it is drawn.
    if (look.ears != Ears::Wool) ears(c, look.ears, head, col, l);
    c.ellipse(head);
    c.body(col, head, l);
    if (look.ears == Ears::Wool) ears(c, look.ears, head, Palette::white(), l);
    Box belly{head.x + head.w * 0.26, head.y + head.h * 0.62, head.w * 0.48, head.h * 0.34};
    c.ellipse(belly);
    c.flat(col.lighter(0.5).withAlpha(0.8), 0, {});
    c.ellipse(head);
    c.gloss(head, 0.4);
    eyes(c, head, face);
    if (*look.keepsake && face != "grey")
        Icons::draw(c, look.keepsake,
                    {head.x + head.w * 0.72, head.y + head.h * 0.62, side * 0.26, side * 0.26});
    cairo_restore(cr);
}

void CharacterPainter::paint(Canvas& c, const Entry& e, int frame) {
    std::string pinned = e.param("kind");
    // Without a pinned kind the frame number picks it. std::stoi throws on a pinned value that is
    // neither "muni" nor starts with a number.
    int kind = pinned == "muni" ? kKinds : pinned.empty() ? frame : std::stoi(pinned);
    // Dividing by the frame count keeps step below 1, so a restarted clip does not show the same
    // pose twice: frame 2 of 8 gives 0.25.
    double step = e.param("pose") == "run" ? double(frame) / e.frames : 0;
    CharacterPainter::draw(c, kind, c.bounds().inset(2), e.paramFor("face", frame, "normal"), step);
}

}  // namespace art

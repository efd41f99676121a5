/*
 * Paints one frame of an animated effect chosen by name. paint finds the name in a table of
 * functions, packs the canvas, bounds, colours and clip time into an Fx and calls the function,
 * which works the frame out from these alone and keeps nothing for the next one. Positions, sizes
 * and alphas are mostly curves over the time t, while the lock goes by the frame number. sparks
 * and ringAt are shared building blocks, and chest also reuses rays for its glow.
 */
#include "art/paint/EffectPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "art/draw/Icons.h"
#include "art/draw/Palette.h"

namespace art {
namespace {

// Holds references to the canvas and the entry, so it must not outlive the paint call that builds
// it.
struct Fx {
    Canvas& c;
    Box b;
    double t;  // 0..1 over the clip
    int frame, frames;
    Color color, color2;
    const Entry& e;
};

// Fast at first, then slowing: 0 gives 0, 0.5 gives 0.75 and 1 gives 1.
double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}

// Scales a unit circle into an ellipse, then restores the matrix before stroking so that the line
// keeps an even width; the path survives the restore. Neither radius may be 0, since cairo rejects
// such a scale.
void ringAt(cairo_t* cr, double cx, double cy, double rx, double ry, const Color& col,
            double width) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, col);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Sets icons evenly on a circle about the box centre, star and sparkle by turns. An even count
// keeps them alternating where the circle closes.
void sparks(Fx& f, int count, double dist, double size, double alpha, double spin) {
    for (int i = 0; i < count; ++i) {
        double a = spin + i * 2 * M_PI / count;
        double x = f.b.cx() + std::cos(a) * dist, y = f.b.cy() + std::sin(a) * dist;
        cairo_save(f.c.cr());
        // The icon is drawn into a group so that alpha fades it as one picture, without
        // overlapping parts showing through each other.
        cairo_push_group(f.c.cr());
        Icons::draw(f.c, i % 2 ? "sparkle" : "star", {x - size / 2, y - size / 2, size, size});
        cairo_pop_group_to_source(f.c.cr());
        cairo_paint_with_alpha(f.c.cr(), alpha);
        cairo_restore(f.c.cr());
    }
}

void burst(Fx& f) {
    double r = std::min(f.b.w, f.b.h) / 2, e = easeOut(f.t), fade = 1 - f.t;
    cairo_t* cr = f.c.cr();
    cairo_pattern_t* g =
        cairo_pattern_create_radial(f.b.cx(), f.b.cy(), 0, f.b.cx(), f.b.cy(), r * (0.3 + 0.5 * e));
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9 * fade);
    cairo_pattern_add_color_stop_rgba(g, 1, f.color.r, f.color.g, f.color.b, 0);
    cairo_set_source(cr, g);
    // Covers the whole surface, but beyond the radius the gradient keeps its last alpha of 0.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    ringAt(cr, f.b.cx(), f.b.cy(), r * (0.3 + 0.62 * e), r * (0.3 + 0.62 * e),
           f.color.withAlpha(fade), 2 + 6 * fade);
    sparks(f, 8, r * (0.25 + 0.6 * e), r * 0.28 * (1 - 0.5 * f.t), fade, f.t * 0.8);
}

void blast(Fx& f) {
    // fade stays at 1 until t 0.6 and then falls to 0 at the end: t 0.8 gives 0.2 / 0.4 = 0.5.
    double r = std::min(f.b.w, f.b.h) / 2, e = easeOut(f.t), fade = f.t < 0.6 ? 1 : (1 - f.t) / 0.4;
    cairo_t* cr = f.c.cr();
    // Puffs of dust around a shrinking swirl: the fruits are whisked away.
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * M_PI / 10 + f.t * 2, d = r * (0.2 + 0.55 * e),
               pr = r * (0.22 - 0.1 * f.t);
        f.c.ellipse(
            {f.b.cx() + std::cos(a) * d - pr, f.b.cy() + std::sin(a) * d - pr, 2 * pr, 2 * pr});
        setColor(cr, Palette::cream().withAlpha(0.85 * fade));
        cairo_fill_preserve(cr);
        setColor(cr, f.color.withAlpha(0.6 * fade));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        double rr = r * (0.5 - 0.12 * k) * (1 - 0.6 * f.t);
        cairo_arc(cr, f.b.cx(), f.b.cy(), rr, f.t * 9 + k * 2, f.t * 9 + k * 2 + 4);
        setColor(cr, f.color.withAlpha(fade));
        cairo_set_line_width(cr, 6 - k);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    sparks(f, 6, r * (0.4 + 0.5 * e), r * 0.2, fade, -f.t * 2);
}

// Two ellipses run half a cycle apart: at t 0.25 they stand at 0.25 and 0.75, with alphas 0.6 and
// 0.2. Each has faded out by the time it wraps back to its small size, so a loop shows no jump.
// The ratios in the height cancel out, leaving flat times rx.
void ring(Fx& f) {
    double flat = f.e.number("flat", 0.35), e = std::fmod(f.t, 1.0);
    for (int k = 0; k < 2; ++k) {
        double p = std::fmod(e + k * 0.5, 1.0);
        double rx = f.b.w / 2 * (0.55 + 0.42 * p);
        ringAt(f.c.cr(), f.b.cx(), f.b.cy(), rx, rx * flat * f.b.w / f.b.h * f.b.h / f.b.w,
               f.color.withAlpha(0.8 * (1 - p)), 3);
    }
}

// A sparkle that grows out of nothing and shrinks away again: a clip played once leaves no
// spent star behind on its last frame.
void twinkle(Fx& f) {
    double side = std::min(f.b.w, f.b.h) * std::sin(M_PI * f.t);
    if (side < 1) return;
    cairo_t* cr = f.c.cr();
    cairo_save(cr);
    cairo_translate(cr, f.b.cx(), f.b.cy());
    cairo_rotate(cr, f.t * 1.2);
    Icons::draw(f.c, "sparkle", {-side / 2, -side / 2, side, side});
    cairo_restore(cr);
}

// Rays turning about the picture's centre, or about cx:cy (a light placed so that its rays
// come from a sun drawn elsewhere); left of such a centre they fade out toward the edge, so
// that the picture's left border never shows as a line.
void rays(Fx& f) {
    cairo_t* cr = f.c.cr();
    double cx = f.e.number("cx", f.b.cx()), cy = f.e.number("cy", f.b.cy());
    double len = f.e.number("length", std::min(f.b.w, f.b.h) / 2);
    // grow=g: a clip played once whose rays reach from g of their length to all of it.
    double grow = f.e.number("grow", 1);
    // With grow 0.4 and t 0.5 the length is 0.4 + 0.6 * 0.75 = 0.85 of the full one; the default
    // of 1 leaves it unchanged.
    len *= grow + (1 - grow) * easeOut(f.t);
    bool offCentre = cx < f.b.cx();
    if (offCentre) cairo_push_group(cr);
    const int count = 12;
    // The clip turns the rays by just one gap of 30 degrees; as they are all alike, the end of a
    // loop meets its start.
    double turn = f.t * 2 * M_PI / count;
    for (int i = 0; i < count; ++i) {
        double a0 = turn + i * 2 * M_PI / count, a1 = a0 + M_PI / count * 0.8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, len, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, len);
    double strength = f.e.number("strength", 1);
    cairo_pattern_add_color_stop_rgba(g, 0, f.color.r, f.color.g, f.color.b,
                                      std::min(1.0, 0.8 * strength));
    cairo_pattern_add_color_stop_rgba(g, 0.7, f.color.r, f.color.g, f.color.b, 0.25 * strength);
    cairo_pattern_add_color_stop_rgba(g, 1, f.color.r, f.color.g, f.color.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (!offCentre) return;
    cairo_pop_group_to_source(cr);
    // The mask rises from 0 at the left edge to 1 at the centre and stays 1 to the right of it. It
    // needs the rays gathered in a group to act on them as a whole.
    cairo_pattern_t* fade = cairo_pattern_create_linear(f.b.x, 0, cx, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

void confetti(Fx& f) {
    cairo_t* cr = f.c.cr();
    const char* colours[] = {"red", "yellow", "sky", "lime", "pink", "purple"};
    double r = std::min(f.b.w, f.b.h) / 2, e = easeOut(f.t);
    for (int i = 0; i < 18; ++i) {
        // The distance factor varies from 0.6 to 1 by a fixed pattern, so a piece keeps its course
        // from frame to frame: for i 1, 7 % 5 = 2 gives 0.8.
        double a = i * 2.4, d = r * (0.15 + 0.75 * e) * (0.6 + 0.4 * ((i * 7) % 5) / 4.0);
        double x = f.b.cx() + std::cos(a) * d, y = f.b.cy() + std::sin(a) * d + r * 0.3 * f.t * f.t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a + f.t * 6);
        cairo_rectangle(cr, -r * 0.05, -r * 0.025, r * 0.1, r * 0.05);
        setColor(cr, Palette::named(colours[i % 6]).withAlpha(1 - f.t * 0.8));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void stars(Fx& f) {
    double r = std::min(f.b.w, f.b.h) / 2;
    sparks(f, 10, r * (0.2 + 0.65 * easeOut(f.t)), r * 0.24, 1 - f.t, f.t);
}

// A glossy badge that pops out past its size and settles, with two sparkles at its ends.
void splash(Fx& f) {
    // Grows from 0.5 to 1.1 at t 0.5, where the two halves meet, then eases back to 1.
    double pop =
        f.t < 0.5 ? 0.5 + 0.6 * easeOut(f.t / 0.5) : 1.1 - 0.1 * easeOut((f.t - 0.5) / 0.5);
    double w = (f.b.w - 16) * pop, h = (f.b.h - 10) * pop;
    Box badge{f.b.cx() - w / 2, f.b.cy() - h / 2, w, h};
    f.c.roundRect(badge, h / 2);
    f.c.body(f.color, badge, Canvas::outlineFor(h));
    f.c.roundRect(badge, h / 2);
    f.c.gloss(badge, 0.5);
    double side = f.b.h * 0.3 * std::sin(M_PI * std::min(1.0, f.t * 1.2));
    if (side < 1) return;
    for (int end = 0; end < 2; ++end) {
        double x = end ? badge.x + badge.w - side * 0.3 : badge.x - side * 0.7;
        Icons::draw(f.c, "sparkle", {x, badge.y - side * 0.35, side, side});
    }
}

// Seven drops run the same cycle a seventh apart, so a loop shows a steady spray. Each is
// transparent when its cycle wraps, which hides the jump back to the start.
void water(Fx& f) {
    cairo_t* cr = f.c.cr();
    for (int i = 0; i < 7; ++i) {
        double p = std::fmod(f.t + i / 7.0, 1.0), a = -M_PI / 2 + (i - 3) * 0.25;
        // The middle drop stands 0.8 * p - p * p box heights above its start: it crests at 0.16
        // for p 0.4 and is level again at p 0.8.
        double d = f.b.h * 0.8 * p, x = f.b.cx() + std::cos(a) * d,
               y = f.b.y + f.b.h * 0.9 + std::sin(a) * d + f.b.h * p * p;
        double s = 6 * (1 - p) + 2;
        f.c.ellipse({x - s / 2, y - s * 0.7, s, s * 1.4});
        setColor(cr, f.color.lighter(0.4).withAlpha(1 - p));
        cairo_fill(cr);
    }
    ringAt(cr, f.b.cx(), f.b.y + f.b.h * 0.9, f.b.w * 0.35, f.b.h * 0.06,
           Palette::white().withAlpha(0.7), 2);
}

void wave(Fx& f) {
    cairo_t* cr = f.c.cr();
    // p drives both height and alpha, so the line is flat and invisible at either end of the clip.
    // With both control points raised 0.6 of the height, the crest reaches three quarters of that,
    // 0.45.
    double p = std::sin(M_PI * f.t), x = f.b.x + f.b.w * (0.1 + 0.2 * f.t), w = f.b.w * 0.6;
    double y = f.b.cy() + f.b.h * 0.2;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + w * 0.3, y - f.b.h * 0.6 * p, x + w * 0.7, y - f.b.h * 0.6 * p, x + w,
                   y);
    setColor(cr, Palette::white().withAlpha(0.85 * p));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void glint(Fx& f) {
    // Mostly still, with a brief sparkle in the middle of the loop.
    double s = std::max(0.0, std::sin(M_PI * (f.t * 2 - 0.5)));
    // s is 0 up to t 0.25 and again from 0.75, with its peak at 0.5; at rest the icon keeps 0.35
    // of its size and alpha.
    double side = std::min(f.b.w, f.b.h) * (0.35 + 0.65 * s);
    cairo_push_group(f.c.cr());
    Icons::draw(f.c, f.e.param("icon", "sparkle"),
                {f.b.cx() - side / 2, f.b.cy() - side / 2, side, side});
    cairo_pop_group_to_source(f.c.cr());
    cairo_paint_with_alpha(f.c.cr(), 0.35 + 0.65 * s);
}

void lock(Fx& f) {
    // Frames up to 20 shake the lock; then the shackle lifts; from frame 32 it rests open.
    cairo_t* cr = f.c.cr();
    // The stages follow the frame number, not t, so a clip needs at least 33 frames to reach the
    // open position. The shaking grows with the frame, up to nearly 0.12 radians.
    double shake = f.frame < 20 ? std::sin(f.frame * 1.7) * 0.12 * (f.frame / 20.0) : 0;
    double lift = std::clamp((f.frame - 20) / 12.0, 0.0, 1.0);
    Box b = f.b.inset(f.b.w * 0.08);
    cairo_save(cr);
    cairo_translate(cr, b.cx(), b.y + b.h);
    cairo_rotate(cr, shake);
    cairo_translate(cr, -b.cx(), -(b.y + b.h));
    // The shackle is drawn before the body, which hides its round ends while the lock is closed.
    cairo_arc(cr, b.cx() + b.w * 0.2 * lift, b.y + b.h * (0.42 - 0.14 * lift), b.w * 0.24, M_PI,
              2 * M_PI);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, Palette::named("grey").darker(0.5));
    cairo_set_line_width(cr, b.w * 0.16);
    cairo_stroke_preserve(cr);
    setColor(cr, Palette::named("grey").lighter(0.4));
    cairo_set_line_width(cr, b.w * 0.1);
    cairo_stroke(cr);
    Box body{b.x + b.w * 0.14, b.y + b.h * 0.42, b.w * 0.72, b.h * 0.52};
    f.c.roundRect(body, b.w * 0.12);
    f.c.body(Palette::named("gold"), body, Canvas::outlineFor(b.w));
    f.c.roundRect(body, b.w * 0.12);
    f.c.gloss(body);
    f.c.ellipse({b.cx() - b.w * 0.07, body.y + body.h * 0.3, b.w * 0.14, b.w * 0.14});
    f.c.flat(Palette::named("brown"), 0, {});
    cairo_restore(cr);
    if (f.frame >= 20 && f.frame <= 32)
        sparks(f, 6, f.b.w * 0.42, f.b.w * 0.16, 1 - lift * 0.5, lift);
}

// While waiting, the chest hops twice per clip, wide on the ground and tall in the air: squash is
// 0.03 at t 0 and -0.03 at t 0.25. While opening, it stands still, and lid, full from t 0.625,
// drives the glow, the hinge and the sparks.
void chest(Fx& f, bool opening) {
    cairo_t* cr = f.c.cr();
    Box b = f.b.inset(f.b.w * 0.14);
    b.y += f.b.h * 0.06;
    double hop = opening ? 0 : std::abs(std::sin(f.t * M_PI * 2)) * b.h * 0.08;
    double squash = opening ? 0 : std::cos(f.t * M_PI * 4) * 0.03;
    double lid = opening ? easeOut(std::min(1.0, f.t * 1.6)) : 0;
    if (opening) {
        Fx glow{f.c, f.b, f.t, f.frame, f.frames, Palette::named("yellow"), f.color2, f.e};
        cairo_push_group(cr);
        rays(glow);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, lid);
    }
    cairo_save(cr);
    cairo_translate(cr, b.cx(), b.y + b.h);
    cairo_scale(cr, 1 + squash, 1 - squash);
    // Together with the move above, this scales about the bottom centre, so squashing leaves the
    // base on the ground.
    cairo_translate(cr, -b.cx(), -(b.y + b.h) - hop);
    Box box{b.x + b.w * 0.08, b.y + b.h * 0.45, b.w * 0.84, b.h * 0.5};
    f.c.roundRect(box, b.w * 0.06);
    f.c.body(f.color, box, Canvas::outlineFor(b.w));
    Box band{box.x, box.y + box.h * 0.35, box.w, box.h * 0.2};
    f.c.roundRect(band, 2);
    f.c.body(f.color2, band, 2);
    cairo_save(cr);
    // Puts the origin on the hinge, the upper left corner of the box, so that the negative turn
    // lifts the right end of the lid.
    cairo_translate(cr, box.x, box.y);
    cairo_rotate(cr, -lid * 0.75);
    Box top{0, -b.h * 0.28, box.w, b.h * 0.3};
    f.c.roundRect(top, b.w * 0.12);
    f.c.body(f.color.lighter(0.15), top, Canvas::outlineFor(b.w));
    cairo_restore(cr);
    Box latch{b.cx() - b.w * 0.07, box.y - b.h * 0.04, b.w * 0.14, b.h * 0.14};
    f.c.roundRect(latch, 3);
    f.c.body(f.color2, latch, 2);
    cairo_restore(cr);
    if (opening) sparks(f, 8, f.b.w * (0.2 + 0.28 * lid), f.b.w * 0.12, lid * (1 - f.t * 0.5), f.t);
}

void path(Fx& f) {
    // White dashes from island to island, bowing gently between them.
    cairo_t* cr = f.c.cr();
    std::stringstream in(f.e.param("points"));
    std::vector<std::pair<double, double>> pts;
    for (std::string p; std::getline(in, p, '/');) {
        size_t colon = p.find(':');
        pts.push_back({std::stod(p.substr(0, colon)), std::stod(p.substr(colon + 1)) - 60});
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        auto [x0, y0] = pts[i];
        auto [x1, y1] = pts[i + 1];
        // Later stretches go on from the last point, which keeps the dashes running unbroken.
        // Fewer than two points leave no path, and the strokes then draw nothing.
        if (i == 0) cairo_move_to(cr, x0, y0);
        double bow = (i % 2 ? 40 : -40);
        cairo_curve_to(cr, x0 + bow, (2 * y0 + y1) / 3, x1 + bow, (y0 + 2 * y1) / 3, x1, y1);
    }
    const double dash[] = {10, 12};
    cairo_set_dash(cr, dash, 2, 0);
    // Round caps lengthen each dash by the line width: the white line, 5 wide, shows 15 on and 7
    // off.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, Palette::named("deep").withAlpha(0.35));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColor(cr, Palette::white().withAlpha(0.9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Returns to solid lines, as the dash would otherwise stay on the context for later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Built once, on the first call. An effect can be reached only through a row here; the two chest
// rows wrap one function to fix its flag.
const std::map<std::string, std::function<void(Fx&)>>& table() {
    static const std::map<std::string, std::function<void(Fx&)>> fx = {
        {"burst", burst},
        {"blast", blast},
        {"ring", ring},
        {"twinkle", twinkle},
        {"rays", rays},
        {"confetti", confetti},
        {"stars", stars},
        {"splash", splash},
        {"water", water},
        {"wave", wave},
        {"glint", glint},
        {"lock", lock},
        {"path", path},
        {"chestwait", [](Fx& f) { chest(f, false); }},
        {"chestopen", [](Fx& f) { chest(f, true); }},
    };
    return fx;
}

}  // namespace

void EffectPainter::paint(Canvas& c, const Entry& e, int frame) {
    auto it = table().find(e.param("fx", "burst"));
    if (it == table().end()) throw std::runtime_error("unknown effect " + e.param("fx"));
    // Looping clips (loop=1) never repeat their first frame at the end.
    double span = e.number("loop", 0) ? e.frames : std::max(1, e.frames - 1);
    // A clip of 10 frames played once ends at 9 / 9 = 1 and a looping one at 9 / 10. A single
    // frame gives 0, as the span is then 1 either way.
    Fx f{c,
         c.bounds(),
         frame / span,
         frame,
         e.frames,
         e.color("color", "yellow"),
         e.color("color2", "gold"),
         e};
    it->second(f);
}

}  // namespace art

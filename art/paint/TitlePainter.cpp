/*
 * Draws the game's wordmark and the pictures built around it, plus themed promotion cards, as
 * layers painted from back to front. Title and shine clips take the word's place from the same
 * helper, so a shine frame laid over a title of the same size meets its letters. Positions are
 * mostly fractions of the canvas, while the logo also uses fixed sizes.
 */
#include "art/paint/TitlePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/draw/Icons.h"
#include "art/draw/Palette.h"
#include "art/draw/TextArt.h"
#include "art/paint/CharacterPainter.h"
#include "art/paint/FruitPainter.h"

namespace art {
namespace {

// Paints the whole canvas with opaque colour, so it has to come before anything else in the
// picture.
void sky(Canvas& c, const Color& top, const Color& bottom) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.height());
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

// Draws the text twice in the same type size. For a box 100 high the letters are 90 with a dark
// outline of 7, then the face goes on top with an outline of 1.5, raised by 2, so more of the dark
// rim shows below. The face casts no shadow, which would fall on the first pass.
void TitlePainter::lettering(Canvas& c, const std::string& text, const Box& box) {
    TextStyle back;
    back.size = box.h * 0.9;
    back.fill = Color::hex(0xFFB020);
    back.outline = Color::hex(0x6A2A0A);
    back.outlineWidth = std::max(3.0, box.h * 0.07);
    TextArt::draw(c.cr(), text, box, back);
    // A second, inset pass in cream makes the letters look puffy.
    TextStyle face = back;
    face.fill = Color::hex(0xFFE36A);
    face.outline = Color::hex(0xFFF6D0);
    face.outlineWidth = std::max(1.0, box.h * 0.015);
    face.shadow = false;
    TextArt::draw(c.cr(), text, {box.x, box.y - box.h * 0.02, box.w, box.h}, face);
}

namespace {

// The cloud the wordmark stands on, and the wordmark's box inside it.
Box cloudOf(const Box& all) {
    return {all.x + all.w * 0.06, all.y + all.h * 0.34, all.w * 0.88, all.h * 0.6};
}

// On a 500 by 200 canvas the cloud is 440 by 120 at (30, 68), and the word gets 404.8 by 105.6 at
// (47.6, 72.8).
Box wordOf(const Box& all) {
    Box cloud = cloudOf(all);
    return {cloud.x + cloud.w * 0.04, cloud.y + cloud.h * 0.04, cloud.w * 0.92, cloud.h * 0.88};
}

// A soft band of light crossing the wordmark's letters, from left (t = 0) to right (t = 1),
// both ends off the letters: a clip played once leaves no light behind.
void shine(Canvas& c, const std::string& text, const Box& all, double t) {
    cairo_t* cr = c.cr();
    // The letters go to an offscreen group, not the canvas; only their coverage is used, as the
    // mask for the light below.
    cairo_push_group(cr);
    TitlePainter::lettering(c, text, wordOf(all));
    cairo_pattern_t* letters = cairo_pop_group(cr);
    const double slant = all.h * 0.45, half = all.w * 0.09;
    const double x = all.x - half - slant + t * (all.w + 2 * (half + slant));
    cairo_pattern_t* band =
        cairo_pattern_create_linear(x - half, all.y + all.h, x + half + slant, all.y);
    // Both outer stops are fully transparent, and cairo extends them past the ends of the
    // gradient, so letters outside the band stay untouched.
    cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 0.9, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.45, 1, 1, 0.95, 0.85);
    cairo_pattern_add_color_stop_rgba(band, 0.55, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, band);
    cairo_mask(cr, letters);
    cairo_pattern_destroy(band);
    cairo_pattern_destroy(letters);
}

}  // namespace

void TitlePainter::title(Canvas& c, const Entry& e, int frame) {
    Box all = c.bounds();
    const std::vector<std::string>& texts = e.textsFor(frame);
    const std::string text = texts.empty() ? "" : texts[0];
    if (e.number("shine", 0) != 0) {
        // Shine clips: the Korean frames, then the English ones, over the same wordmark.
        const int perLanguage = std::max(2, e.frames / 2);
        // With 24 frames each language has 12: frames 0 and 12 give t = 0, frames 11 and 23 give t
        // = 1. The minimum of 2 above keeps the divisor from being zero.
        shine(c, text, all, double(frame % perLanguage) / (perLanguage - 1));
        return;
    }
    // A soft cloud behind the letters lifts them off any background.
    cairo_t* cr = c.cr();
    Box cloud = cloudOf(all);
    // Five overlapping circles form one path; starting a new sub-path for each keeps cairo from
    // joining them with straight lines.
    for (int i = 0; i < 5; ++i) {
        double r = cloud.h * (i % 2 ? 0.42 : 0.5);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cloud.x + cloud.w * (0.12 + 0.19 * i),
                  cloud.cy() + (i % 2 ? -cloud.h * 0.08 : cloud.h * 0.04), r, 0, 2 * M_PI);
    }
    setColor(cr, Color::hex(0xB0703A).withAlpha(0.5));
    cairo_set_line_width(cr, 6);
    // The outline goes first and the fill covers its inner half and the arcs inside the overlaps,
    // leaving a single rim 3 wide around the whole cloud.
    cairo_stroke_preserve(cr);
    setColor(cr, Color::hex(0xFFFDF4));
    cairo_fill(cr);
    double s = all.h * 0.36;
    // Fruits perched over the cloud: the garland reads the same in both languages.
    const int levels[] = {2, 5, 14, 6, 4};
    for (int i = 0; i < 5; ++i) {
        // The fruits use the same five fractions as the cloud's circles, but of the full width.
        // Every second one hangs lower: at height 200 a fruit is 72 wide and drops by about 13.
        double x = all.x + all.w * (0.12 + 0.19 * i) - s / 2, y = all.y + (i % 2 ? s * 0.18 : 0);
        FruitPainter::fruit(c, levels[i], {x, y, s, s});
    }
    // Comes last, so the letters cover the lower edges of the fruits that reach into the word's
    // box.
    lettering(c, text, wordOf(all));
}

void TitlePainter::logo(Canvas& c, const Entry&, int) {
    Box all = c.bounds();
    sky(c, Color::hex(0xFFF4DC), Color::hex(0xFFD9A8));
    cairo_t* cr = c.cr();
    // Fourteen wedges, each half as wide as the step between them, so rays and gaps alternate
    // evenly around the full circle.
    for (int i = 0; i < 14; ++i) {
        double a = i * M_PI / 7;
        cairo_move_to(cr, all.cx(), all.h * 0.42);
        cairo_arc(cr, all.cx(), all.h * 0.42, all.h, a, a + M_PI / 14);
        cairo_close_path(cr);
    }
    setColor(cr, Palette::white().withAlpha(0.35));
    cairo_fill(cr);
    CharacterPainter::draw(c, CharacterPainter::kKinds, {all.cx() - 110, all.h * 0.22, 220, 220},
                           "happy", 0);
    // The name as the English title spells it; the Korean one below.
    lettering(c, "Tolka", {40, all.h * 0.52, all.w - 80, 110});
    TextStyle small;
    small.size = 22;
    small.fill = Color::hex(0x8A4A1A);
    small.outlineWidth = 0;
    small.shadow = false;
    TextArt::draw(cr, "톨카", {0, all.h * 0.68, all.w, 30}, small);
}

void TitlePainter::promo(Canvas& c, const Entry& e, int frame) {
    static const uint32_t tops[] = {0x9BE27A, 0x6C4BC8, 0x3FA7E0, 0xFF9A45, 0xFF7EB6,
                                    0x2EC4B6, 0xFFC23A, 0x9B5DE5, 0xF0524A};
    static const char* icons[] = {"leaf", "star",  "shop", "fire", "heart",
                                  "bell", "crown", "gift", "coin"};
    // Text that is not a number reads as 0, and 12 becomes 8, so the index stays inside both
    // nine-entry tables.
    int theme = std::clamp(std::atoi(e.paramFor("theme", frame, "0").c_str()), 0, 8);
    Box all = c.bounds();
    Color top = Color::hex(tops[theme]);
    Box card = all.inset(2);
    c.roundRect(card, Canvas::radius(all.h < 110 ? 2 : 1));
    c.body(top, card, Canvas::outlineFor(std::min(all.w, all.h)));
    c.roundRect(card, Canvas::radius(all.h < 110 ? 2 : 1));
    c.gloss(card, 0.35);
    std::string text = e.textFor(frame);
    double side = std::min(card.h * 0.8, card.w * 0.7);
    // Without a text the icon sits in the middle of the card; with one it moves to the left edge
    // to make room.
    Box icon{text.empty() ? card.cx() - side / 2 : card.x + card.h * 0.12, card.cy() - side / 2,
             side, side};
    // Theme 0 shows a fruit whatever the icon parameter says; the other themes let that parameter
    // replace their default.
    if (theme == 0)
        FruitPainter::fruit(c, 6, icon);
    else
        Icons::draw(c, e.paramFor("icon", frame, icons[theme]), icon);
    if (text.empty()) return;
    TextStyle ts;
    ts.size = card.h * 0.4;
    ts.fill = Palette::white();
    ts.outline = top.darker(0.65);
    ts.outlineWidth = std::max(2.0, ts.size * 0.1);
    // On a card 300 by 100 the icon is 80 wide and ends at 92, so the text runs from 102 to 278
    // and keeps 22 free on the right.
    TextArt::draw(c.cr(), text,
                  {icon.x + side + 10, card.y + 8, card.w - side - card.h * 0.3 - 14, card.h - 16},
                  ts);
}

}  // namespace art

/*
 * Letters one caption frame, as a rule after painting the plate it stands on. Three routes lead to
 * the text: a pieces layout skips the plate and sets spans at given positions, a plate with signs
 * takes its spans from that parameter, and otherwise one text is fitted into a box. The plate
 * branches also narrow this box to the part of their shape that can hold letters, so the default
 * text size, taken from the box height, must be worked out after them.
 */
#include "art/paint/CaptionPainter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "art/draw/TextArt.h"

namespace art {
namespace {

// Lays 28 points around an ellipse, the odd ones pulled in to 0.78 of the radius, which makes 14
// spikes. The first cairo_line_to acts as a move, so no open path may be left over from before.
void burst(Canvas& c, const Box& b, const Color& col) {
    cairo_t* cr = c.cr();
    const int rays = 14;
    for (int i = 0; i < rays * 2; ++i) {
        double a = i * M_PI / rays, rr = i % 2 ? 0.78 : 1.0;
        cairo_line_to(cr, b.cx() + b.w / 2 * rr * std::cos(a), b.cy() + b.h / 2 * rr * std::sin(a));
    }
    cairo_close_path(cr);
    c.body(col, b, Canvas::outlineFor(std::min(b.w, b.h)));
}

void ribbon(Canvas& c, const Box& b, const Color& col) {
    cairo_t* cr = c.cr();
    double tail = b.h * 0.45, line = Canvas::outlineFor(b.h);
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? b.x + b.w - tail * 1.6 : b.x, dir = side ? 1 : -1;
        double edge = side ? b.x + b.w : b.x;
        cairo_move_to(cr, x0 + (side ? 0 : tail * 1.6), b.y + b.h * 0.25);
        cairo_line_to(cr, edge, b.y + b.h * 0.25);
        // dir points outward, so this notch lies half a tail inside the edge on both sides.
        cairo_line_to(cr, edge - dir * tail * 0.5, b.y + b.h * 0.6);
        cairo_line_to(cr, edge, b.y + b.h * 0.95);
        cairo_line_to(cr, x0 + (side ? 0 : tail * 1.6), b.y + b.h * 0.95);
        cairo_close_path(cr);
        c.body(col.darker(0.25), b, line);
    }
    // The tails reach 1.6 tail lengths inward and the band starts after one, so it has to be drawn
    // later to hide their inner ends.
    Box mid{b.x + tail, b.y, b.w - 2 * tail, b.h * 0.8};
    c.roundRect(mid, Canvas::radius(0));
    c.body(col, mid, line);
    c.roundRect(mid, Canvas::radius(0));
    c.gloss(mid, 0.4);
}

// A line set piece by piece at given spans ("text@x:width"); "[text]" marks a link, drawn
// in the link colour and underlined, so that touch areas laid over the picture match it.
void pieces(Canvas& c, const Entry& e, int frame, const std::vector<std::string>& items) {
    cairo_t* cr = c.cr();
    for (const std::string& item : items) {
        // Searching from the right lets the text itself hold these signs: "12:30@5:40" gives the
        // text "12:30", x 5 and width 40. An item lacking either sign is skipped, while a span
        // that is not a number makes std::stod throw.
        size_t at = item.rfind('@'), colon = item.rfind(':');
        if (at == std::string::npos || colon == std::string::npos || colon < at) continue;
        std::string text = item.substr(0, at);
        double x = std::stod(item.substr(at + 1, colon - at - 1)),
               w = std::stod(item.substr(colon + 1));
        bool link = text.size() > 2 && text.front() == '[' && text.back() == ']';
        if (link) text = text.substr(1, text.size() - 2);
        TextStyle ts;
        ts.size = e.number("textsize", 16);
        ts.fill =
            link ? e.colorFor("linkcolor", frame, "yellow") : e.colorFor("color", frame, "white");
        ts.outline = e.colorFor("outline", frame, "ink");
        ts.outlineWidth = 2;
        ts.shadow = false;
        Box box{x, 0, w, double(c.height()) - 4};
        TextArt::draw(cr, text, box, ts);
        if (link) {
            cairo_move_to(cr, x + 2, c.height() - 3);
            cairo_line_to(cr, x + w - 2, c.height() - 3);
            setColor(cr, ts.outline);
            cairo_set_line_width(cr, 3.5);
            // The path is kept for the narrower stroke on top, which leaves a rim of (3.5 - 1.5) /
            // 2 = 1 on either side.
            cairo_stroke_preserve(cr);
            setColor(cr, ts.fill);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

void CaptionPainter::paint(Canvas& c, const Entry& e, int frame) {
    if (e.param("layout") == "pieces") return pieces(c, e, frame, e.textsFor(frame));
    std::string plate = e.param("plate", "none");
    Box all = c.bounds();
    Box textBox = all.inset(2);
    if (plate != "none") {
        Color pc = e.colorFor("platecolor", frame, "pink");
        if (plate == "pill" || plate == "board") {
            Box p{all.x + 2, all.y + 2, all.w - 4, all.h - 6};
            c.contactShadow({all.x + 4, all.y, all.w - 8, all.h});
            c.roundRect(p, plate == "pill" ? p.h / 2 : Canvas::radius(1));
            c.body(pc, p, Canvas::outlineFor(std::min(p.w, p.h)));
            c.roundRect(p, plate == "pill" ? p.h / 2 : Canvas::radius(1));
            c.gloss(p, 0.35);
            textBox = p.inset(std::min(p.h * 0.18, 14.0));
            // Each round end takes 0.4 of the height: a plate 200 by 50 leaves 160 for the text.
            if (plate == "pill") textBox = {p.x + p.h * 0.4, textBox.y, p.w - p.h * 0.8, textBox.h};
        } else if (plate == "ribbon") {
            ribbon(c, all.inset(2), pc);
            textBox = {all.x + all.h * 0.55, all.y + 4, all.w - all.h * 1.1, all.h * 0.8 - 6};
        } else if (plate == "burst") {
            burst(c, all.inset(3), pc);
            textBox = all.inset(all.w * 0.2);
        }
    }
    // Signs of a plate that digits are laid over ("+@x:w;.@x:w" per frame): the game draws
    // the digits, the picture their plus sign and decimal point.
    if (!e.param("signs").empty()) {
        std::vector<std::string> items;
        std::stringstream in(e.paramFor("signs", frame));
        for (std::string item; std::getline(in, item, ';');) items.push_back(item);
        return pieces(c, e, frame, items);
    }
    TextStyle ts;
    ts.fill = e.colorFor("color", frame, "yellow");
    ts.outline = e.colorFor("outline", frame, "#5A2A1A");
    ts.size = e.number("textsize", textBox.h * 0.8);
    // Size 40 gives 3.6, while size 10 is raised to 1.2 and size 100 held at 5.
    ts.outlineWidth = e.number("line", std::clamp(ts.size * 0.09, 1.2, 5.0));
    ts.bold = e.number("bold", 1) != 0;
    ts.shadow = e.number("shadow", 1) != 0;
    std::string align = e.param("align", "center");
    ts.align = align == "left" ? 0 : align == "right" ? 1 : 0.5;
    TextArt::draw(c.cr(), e.textFor(frame), textBox, ts);
}

}  // namespace art

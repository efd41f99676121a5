/*
 * Draws a named icon or a numbered fruit, with an optional plate behind it and an optional caption
 * below. The caption is looked up first because it shortens the area left for the art. The plate
 * then narrows the square that the icon goes into, and the text is drawn last.
 */
#include "art/paint/IconPainter.h"

#include <algorithm>

#include "art/draw/Icons.h"
#include "art/draw/TextArt.h"
#include "art/paint/FruitPainter.h"

namespace art {

void IconPainter::paint(Canvas& c, const Entry& e, int frame) {
    std::string icon = e.paramFor("icon", frame, "star");
    Box all = c.bounds();
    std::string text = e.textFor(frame);
    Box art = all;
    if (!text.empty()) art.h = all.h * 0.72;
    std::string plate = e.param("plate", "none");
    double side = std::min(art.w, art.h);
    Box square{art.cx() - side / 2, art.cy() - side / 2, side, side};
    if (plate == "ring") {
        Box p = square.inset(side * 0.06);
        Color col = e.colorFor("color", frame, "gold");
        // Under the even-odd rule two nested ellipses fill as a band with an open middle. The rule
        // must last through body and gloss, then go back to winding for later shapes.
        cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        c.ellipse(p);
        c.ellipse(p.inset(side * 0.1));
        c.body(col, p, Canvas::outlineFor(side) * 0.8);
        c.ellipse(p);
        c.ellipse(p.inset(side * 0.1));
        c.gloss(p, 0.5);
        cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
        square = p.inset(side * 0.1);
    } else if (plate == "round" || plate == "square") {
        Color col = e.colorFor("color", frame, "sky");
        Box p = square.inset(1);
        p.h -= 2;
        c.contactShadow(square);
        auto path = [&] {
            if (plate == "round")
                c.ellipse(p);
            else
                c.roundRect(p, Canvas::radius(1));
        };
        path();
        c.body(col, p, Canvas::outlineFor(side));
        path();
        c.gloss(p, 0.4);
        square = square.inset(side * 0.16);
    }
    if (plate == "frame") {
        // A marker frame over a cell: a bright rounded ring with the icon on its corner.
        Box ring = all.inset(3);
        c.roundRect(ring, Canvas::radius(2));
        c.flat(e.colorFor("color", frame, "sky").withAlpha(0.18), 5,
               e.colorFor("color", frame, "sky"));
        // The icon leaves the centre and takes the top right corner, 0.38 of the width.
        square = {all.x + all.w * 0.62, all.y, all.w * 0.38, all.w * 0.38};
    }
    // A name such as fruit14 draws level 14. Digits must follow the prefix, since stoi throws
    // without them.
    if (icon.rfind("fruit", 0) == 0)
        FruitPainter::fruit(c, std::stoi(icon.substr(5)), square);
    else if (icon != "none")
        Icons::draw(c, icon, square);
    if (text.empty()) return;
    TextStyle ts;
    ts.size = all.h * 0.24;
    ts.fill = e.colorFor("textcolor", frame, "white");
    ts.outline = e.colorFor("outline", frame, "ink");
    ts.outlineWidth = std::max(1.2, ts.size * 0.12);
    TextArt::draw(c.cr(), text, {all.x, all.y + all.h * 0.7, all.w, all.h * 0.3}, ts);
}

}  // namespace art

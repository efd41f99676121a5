/*
 * Paints one frame of a button from back to front: shadow, body, gloss, then the optional badge,
 * icon and label. The frame number splits into a state and a text index, and the state changes
 * only the colours. `inner` is the room left for content: the icon and then the price coin cut
 * into it from the left, so their order decides where the label lands.
 */
#include "art/paint/ButtonPainter.h"

#include <algorithm>

#include "art/draw/Icons.h"
#include "art/draw/TextArt.h"

namespace art {

void ButtonPainter::paint(Canvas& c, const Entry& e, int frame) {
    int states = std::max(1, int(e.number("states", 1)));
    // With states 2, frame 3 shows text 1 (3 / 2) and is selected (3 % 2 == 1); grey is matched
    // against the undivided frame number.
    bool selected = states > 1 && frame % states == 1;
    bool grey = e.listsFrame("grey", frame);
    Color base = e.colorFor("color", frame / states, "green");
    if (states > 1 && !selected) base = base.mix(Color::parse("sand"), 0.55);
    if (grey) base = Color::parse("grey");
    std::string shape = e.param("shape", "pill");
    // body=x:y:w:h draws the button in part of its picture, so that buttons of different
    // picture sizes placed side by side line up.
    Box all = e.param("body").empty() ? c.bounds() : Box::parse(e.param("body"));
    double shadow = std::max(2.0, all.h * 0.06);
    Box body{all.x + 2, all.y + 2, all.w - 4, all.h - 4 - shadow};
    double line = Canvas::outlineFor(std::min(body.w, body.h));
    c.contactShadow({all.x + 4, all.y, all.w - 8, all.h});
    auto path = [&] {
        if (shape == "round")
            c.ellipse(body);
        else
            c.roundRect(body, shape == "square" ? Canvas::radius(1) : body.h / 2);
    };
    path();
    c.body(base, body, line);
    path();
    c.gloss(body, grey ? 0.3 : 0.55);

    if (e.number("plus", 0) != 0) {
        // Currency buttons: a green "add" badge at the right end; the count is drawn over the
        // middle.
        double side = body.h * 0.86;
        // The right margin of 0.07 of the height equals the gap above and below, (1 - 0.86) / 2,
        // so the badge sits evenly in a round end.
        Box badge{body.x + body.w - side - body.h * 0.07, body.cy() - side / 2, side, side};
        c.ellipse(badge);
        c.body(Color::parse("green"), badge, line * 0.8);
        c.ellipse(badge);
        c.gloss(badge);
        Icons::draw(c, "plus", badge.inset(side * 0.12));
    }
    std::string text = e.textFor(frame / states);
    std::string icon = e.paramFor("icon", frame / states);
    Box inner = body.inset(line + body.h * 0.1);
    if (!icon.empty()) {
        double side = std::min(inner.h, inner.w) * (text.empty() ? 1.0 : 0.95);
        // The icon is centred only when neither a label nor a badge shares the button.
        Box iconBox{text.empty() && e.number("plus", 0) == 0 ? inner.cx() - side / 2 : inner.x,
                    inner.cy() - side / 2, side, side};
        Icons::draw(c, icon, iconBox);
        if (!text.empty()) inner = {iconBox.x + side + 2, inner.y, inner.w - side - 2, inner.h};
    }
    if (text.empty()) return;
    if (std::string unit = e.param("unit"); !unit.empty()) {
        // A price: the currency's coin stands before the amount.
        double side = inner.h * 0.62;
        Icons::draw(c, unit, {inner.x + inner.w * 0.1, inner.cy() - side / 2, side, side});
        // The right edge stays put: with inner 100 wide and 50 high, the coin is 31 wide and the
        // text starts at 43 with 57 left.
        inner = {inner.x + inner.w * 0.1 + side + 2, inner.y, inner.w * 0.9 - side - 2, inner.h};
    }
    TextStyle style;
    style.size = e.number("textsize", inner.h * 0.72);
    style.fill = e.color("textcolor", "white");
    style.outline = base.darker(0.65);
    style.outlineWidth = std::max(1.5, style.size * 0.1);
    TextArt::draw(c.cr(), text, inner, style);
}

}  // namespace art

#include "art/paint/IconPainter.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "art/draw/Icons.h"
#include "art/draw/TextArt.h"

namespace art {

void IconPainter::paint(Canvas& c, const Entry& e, int frame) {
    std::vector<std::string> icons;
    std::stringstream in(e.param("icon", "star"));
    for (std::string s; std::getline(in, s, '/');) icons.push_back(s);
    const std::string& icon = icons[std::min<size_t>(frame, icons.size() - 1)];
    Box all = c.bounds();
    std::string text = e.textFor(frame);
    Box art = all;
    if (!text.empty()) art.h = all.h * 0.72;
    std::string plate = e.param("plate", "none");
    double side = std::min(art.w, art.h);
    Box square{art.cx() - side / 2, art.cy() - side / 2, side, side};
    if (plate != "none") {
        Color col = e.color("color", "sky");
        Box p = square.inset(1);
        p.h -= 2;
        c.contactShadow(square);
        auto path = [&] { plate == "round" ? c.ellipse(p) : c.roundRect(p, Canvas::radius(1)); };
        path();
        c.body(col, p, Canvas::outlineFor(side));
        path();
        c.gloss(p, 0.4);
        square = square.inset(side * 0.16);
    }
    Icons::draw(c, icon, square);
    if (text.empty()) return;
    TextStyle ts;
    ts.size = all.h * 0.24;
    ts.fill = e.color("textcolor", "white");
    ts.outline = e.color("outline", "ink");
    ts.outlineWidth = std::max(1.2, ts.size * 0.12);
    TextArt::draw(c.cr(), text, {all.x, all.y + all.h * 0.7, all.w, all.h * 0.3}, ts);
}

}  // namespace art

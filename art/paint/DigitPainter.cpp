#include "art/paint/DigitPainter.h"

#include <sstream>
#include <vector>

#include "art/draw/TextArt.h"

namespace art {

void DigitPainter::paint(Canvas& c, const Entry& e, int frame) {
    std::string glyph = std::to_string(frame);
    if (frame > 9) {
        std::vector<std::string> extra;
        std::stringstream in(e.param("extra"));
        for (std::string g; std::getline(in, g, '/');) extra.push_back(g);
        glyph = size_t(frame - 10) < extra.size() ? extra[frame - 10] : "";
    }
    TextStyle ts;
    ts.fill = e.colorFor("color", frame, "white");
    ts.outline = e.colorFor("outline", frame, "ink");
    double h = c.height();
    ts.size = h * 1.05;
    ts.outlineWidth = e.number("line", std::max(1.2, h * 0.09));
    ts.shadow = e.number("shadow", 1) != 0;
    // squeeze=k draws the glyphs k times as wide, centred: narrower digits of the same height
    // leave room between two displays for a point or a colon.
    double squeeze = e.number("squeeze", 1);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, c.width() / 2.0, 0);
    cairo_scale(cr, squeeze, 1);
    cairo_translate(cr, -c.width() / 2.0, 0);
    TextArt::draw(cr, glyph, c.bounds().inset(1), ts);
    cairo_restore(cr);
}

}  // namespace art

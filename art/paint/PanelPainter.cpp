#include "art/paint/PanelPainter.h"

#include <algorithm>

#include "art/draw/TextArt.h"

namespace art {

void PanelPainter::paint(Canvas& c, const Entry& e, int frame) {
    std::string style = e.param("style", "popup");
    std::string text = e.textFor(frame);
    Color frameColor = e.color("color", "orange");
    Color sheet = e.color("sheet", "cream");
    Box all = c.bounds();
    double ribbonH = text.empty() || style != "popup" ? 0 : std::clamp(all.h * 0.12, 30.0, 52.0);
    double r = Canvas::radius(int(e.number("radius", style == "popup" ? 2 : 1)));
    double shadow = std::max(2.0, std::min(8.0, all.h * 0.03));
    Box body{all.x + 2, all.y + 2 + ribbonH * 0.35, all.w - 4, all.h - 4 - shadow - ribbonH * 0.35};
    double line = Canvas::outlineFor(std::min(body.w, body.h));
    c.contactShadow({all.x + 6, all.y, all.w - 12, all.h});
    if (style == "sheet") {
        c.roundRect(body, r);
        c.body(sheet, body, line * 0.7);
    } else {
        c.roundRect(body, r);
        c.body(frameColor, body, line);
        c.roundRect(body, r);
        c.gloss(body, 0.25);
        double inset = e.number("inset", std::clamp(std::min(body.w, body.h) * 0.06, 4.0, 14.0));
        Box inner = body.inset(inset);
        inner.y += ribbonH * 0.55;
        inner.h -= ribbonH * 0.55;
        c.roundRect(inner, std::max(2.0, r - inset * 0.5));
        c.flat(sheet, line * 0.6, frameColor.darker(0.3));
        // A soft shade under the top edge of the sheet gives it depth.
        cairo_t* cr = c.cr();
        cairo_save(cr);
        c.roundRect(inner, std::max(2.0, r - inset * 0.5));
        cairo_clip(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, inner.y, 0, inner.y + 14);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.4, 0.2, 0.1, 0.18);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.2, 0.1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    if (text.empty()) return;
    TextStyle ts;
    ts.fill = Color::hex(0xFFFFFF);
    if (style == "popup") {
        Color ribbon = e.color("title", "pink");
        Box rb{all.w * 0.18, all.y + 1, all.w * 0.64, ribbonH};
        c.roundRect(rb, ribbonH / 2);
        c.body(ribbon, rb, line);
        c.roundRect(rb, ribbonH / 2);
        c.gloss(rb);
        ts.size = ribbonH * 0.55;
        ts.outline = ribbon.darker(0.65);
        ts.outlineWidth = std::max(1.5, ts.size * 0.1);
        TextArt::draw(c.cr(), text, rb.inset(6), ts);
    } else {
        // Plates carry their label in ink on the sheet.
        ts.size = e.number("textsize", std::min(26.0, body.h * 0.45));
        ts.fill = e.color("textcolor", "ink");
        ts.outline = Color::parse("cream");
        ts.outlineWidth = 0;
        ts.shadow = false;
        TextArt::draw(c.cr(), text, body.inset(line + 6), ts);
    }
}

}  // namespace art

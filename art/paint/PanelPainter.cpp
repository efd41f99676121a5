#include "art/paint/PanelPainter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "art/draw/Icons.h"
#include "art/draw/Palette.h"
#include "art/draw/TextArt.h"

namespace art {

namespace {

// Labels printed on a panel: "text@x:y" in stage points of the panel, left-aligned.
void labels(Canvas& c, const Entry& e, const std::vector<std::string>& texts) {
    TextStyle ts;
    ts.size = e.number("labelsize", 17);
    ts.fill = e.color("labelcolor", "ink");
    ts.outlineWidth = 0;
    ts.shadow = false;
    ts.align = 0;
    for (size_t i = 1; i < texts.size(); ++i) {
        size_t at = texts[i].rfind('@'), colon = texts[i].rfind(':');
        if (at == std::string::npos || colon == std::string::npos || colon < at) continue;
        double x = std::stod(texts[i].substr(at + 1, colon - at - 1)),
               y = std::stod(texts[i].substr(colon + 1));
        TextArt::draw(c.cr(), texts[i].substr(0, at), {x, y, c.width() - x - 8, ts.size * 1.5}, ts);
    }
}

}  // namespace

void PanelPainter::paint(Canvas& c, const Entry& e, int frame) {
    std::string style = e.param("style", "popup");
    bool withLabels = e.param("layout") == "labels";
    std::string text =
        withLabels ? e.textsFor(frame).empty() ? "" : e.textsFor(frame)[0] : e.textFor(frame);
    Color frameColor = e.colorFor("color", frame, "orange");
    Color sheet = e.colorFor("sheet", frame, "cream");
    Box all = c.bounds();
    // Panels that must line up with controls placed in screen points start lower down (and may
    // end higher up).
    double top = e.number("top", 0);
    all.y += top;
    all.h -= top + e.number("bottom", 0);
    double ribbonH = text.empty() || style != "popup" ? 0 : std::clamp(all.h * 0.12, 30.0, 52.0);
    double r = Canvas::radius(int(e.number("radius", style == "popup" ? 2 : 1)));
    double shadow = std::max(2.0, std::min(8.0, all.h * 0.03));
    Box body{all.x + 2, all.y + 2 + ribbonH * 0.35, all.w - 4, all.h - 4 - shadow - ribbonH * 0.35};
    double line = Canvas::outlineFor(std::min(body.w, body.h));
    if (e.number("bleed", 0) != 0) {
        // A band across the whole stage: its rounded sides lie beyond the picture's edges.
        body.x -= r + line + 4;
        body.w += 2 * (r + line + 4);
    }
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
        if (style == "popup" && inset >= 8) {
            // A stitched seam around the frame, as on a padded toy box.
            Box seam = body.inset(inset * 0.45);
            c.roundRect(seam, std::max(2.0, r - inset * 0.25));
            double dash[] = {5, 4};
            cairo_set_dash(c.cr(), dash, 2, 0);
            cairo_set_line_width(c.cr(), 1.6);
            setColor(c.cr(), frameColor.lighter(0.55).withAlpha(0.8));
            cairo_stroke(c.cr());
            cairo_set_dash(c.cr(), nullptr, 0, 0);
        }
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
        // Faint polka dots keep large sheets from looking empty.
        setColor(cr, frameColor.withAlpha(0.07));
        for (double y = inner.y + 18; y < inner.y + inner.h; y += 28)
            for (double x = inner.x + (int((y - inner.y) / 28) % 2 ? 26 : 12);
                 x < inner.x + inner.w; x += 28) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
            }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (!e.paramFor("icon", frame).empty()) {
        double side = std::min(body.h - 2 * line - 4, 44.0);
        Icons::draw(c, e.paramFor("icon", frame),
                    {body.x + line + 4, body.cy() - side / 2, side, side});
    }
    if (!e.param("track").empty()) {
        Box t = Box::parse(e.param("track"));
        c.roundRect(t, t.h / 2);
        c.flat(Color::parse("night").withAlpha(0.55), 1.5, Color::parse("ink"));
    }
    if (e.number("buy", 0) > 0) {
        // The row's buy part: a ruby pill that carries the price digits.
        Box pill{e.number("buy", 0), body.y + line + 3,
                 body.x + body.w - line - 4 - e.number("buy", 0), body.h - 2 * line - 6};
        c.roundRect(pill, pill.h / 2);
        c.body(Color::parse("ruby").lighter(frame == 1 ? 0.2 : 0), pill, line * 0.8);
        c.roundRect(pill, pill.h / 2);
        c.gloss(pill, 0.5);
        Icons::draw(c, "ruby", {pill.x + 6, pill.cy() - pill.h * 0.35, pill.h * 0.7, pill.h * 0.7});
    }
    // Rows and wells ("x:y:w:h/..."), tinted with the frame colour, so that a label and the
    // digits the game lays over the same band read as one line.
    std::stringstream bands(e.param("bands"));
    for (std::string b; std::getline(bands, b, '/');) {
        Box band = Box::parse(b);
        c.roundRect(band, std::min(Canvas::radius(1), band.h / 2));
        c.flat(frameColor.withAlpha(0.14), 1.2, frameColor.withAlpha(0.35));
    }
    // Pictogram labels ("icon@x:y[:side]/..."), for panels that read the same in every language.
    std::stringstream marks(e.param("marks"));
    for (std::string m; std::getline(marks, m, '/');) {
        size_t at = m.find('@');
        Box plate = Box::parse(m.substr(at + 1));
        plate.w = plate.h = plate.w > 0 ? plate.w : 40;
        c.ellipse(plate);
        c.body(frameColor, plate, 2);
        Icons::draw(c, m.substr(0, at), plate.inset(plate.w * 0.18));
    }
    if (withLabels) labels(c, e, e.textsFor(frame));
    // Decimal points and colons between digit displays ("x:y:r/..."): solid dots stay plain
    // where a glyph of the label face would be a speck.
    std::stringstream dots(e.param("dots"));
    for (std::string d; std::getline(dots, d, '/');) {
        Box dot = Box::parse(d);
        c.ellipse({dot.x - dot.w, dot.y - dot.w, 2 * dot.w, 2 * dot.w});
        c.flat(e.color("labelcolor", "ink"), 1.5, Palette::white());
    }
    if (text.empty()) return;
    TextStyle ts;
    ts.fill = Color::hex(0xFFFFFF);
    if (style == "popup") {
        Color ribbon = e.colorFor("title", frame, "pink");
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
        ts.fill = e.colorFor("textcolor", frame, "ink");
        ts.outline = Color::parse("cream");
        ts.outlineWidth = 0;
        ts.shadow = false;
        Box area = body.inset(line + 6);
        if (e.param("label") == "top") area.h *= 0.4;
        TextArt::draw(c.cr(), text, area, ts);
    }
}

}  // namespace art

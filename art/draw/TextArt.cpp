/*
 * Draws a caption into a box with Pango and cairo. It measures the text at the wanted size, works
 * out how far it must shrink, lays it out again and then paints shadow, outline and gradient fill,
 * each over the last. Both layouts come from one helper, so the measured and the drawn text differ
 * only in size. Drawing does not check which font it got; that is left to the separate font check,
 * which has to run beforehand.
 */
#include "art/draw/TextArt.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace art {
namespace {

constexpr const char* kFamily = "NanumSquareRound";

using LayoutPtr = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

// The caller owns the layout through the smart pointer. No width is set, so lines break only where
// the text has a newline, and the alignment matters only between lines of unequal length.
LayoutPtr makeLayout(cairo_t* cr, const std::string& text, const TextStyle& s, double size) {
    LayoutPtr layout(pango_cairo_create_layout(cr), &g_object_unref);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFamily);
    pango_font_description_set_weight(font, s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, so it does not vary with the font map's resolution.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_alignment(layout.get(), s.align < 0.25   ? PANGO_ALIGN_LEFT
                                             : s.align > 0.75 ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

}  // namespace

void TextArt::requireFont() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* want = pango_font_description_from_string(kFamily);
    PangoFont* font = pango_font_map_load_font(map, context, want);
    std::string family;
    if (font) {
        PangoFontDescription* got = pango_font_describe(font);
        family = pango_font_description_get_family(got);
        pango_font_description_free(got);
        g_object_unref(font);
    }
    pango_font_description_free(want);
    g_object_unref(context);
    // If no font could be loaded at all, family is still empty; that fails here too and is
    // reported as "none".
    if (family != kFamily)
        throw std::runtime_error(std::string("font ") + kFamily +
                                 " is not installed (fonts-nanum); got " +
                                 (family.empty() ? "none" : family));
}

void TextArt::draw(cairo_t* cr, const std::string& text, const Box& box, const TextStyle& s) {
    if (text.empty()) return;
    // The outline keeps its width while the letters shrink, so it is taken off the box first;
    // a little slack covers hinting, which does not scale exactly.
    LayoutPtr probe = makeLayout(cr, text, s, s.size);
    PangoRectangle probeInk, probeLogical;
    pango_layout_get_pixel_extents(probe.get(), &probeInk, &probeLogical);
    double edge = 2 * s.outlineWidth, drop = s.shadow ? std::max(1.5, s.outlineWidth * 0.8) : 0;
    // The tighter of width and height decides, and 1.0 keeps short texts from growing. With
    // outlineWidth 3, a box 100 wide and a text 188 wide give 0.97 * 94 / 188 = 0.485, so size 24
    // becomes 11.64.
    double fit = std::min({1.0, 0.97 * (box.w - edge) / std::max(1, probeLogical.width),
                           0.97 * (box.h - edge - drop) / std::max(1, probeInk.height)});
    LayoutPtr layout = makeLayout(cr, text, s, s.size * fit);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    // align shares out the spare width: with 40 to spare, 0.5 leaves 20 on the left and 1 leaves
    // all 40.
    double x = box.x + (box.w - logical.width) * s.align - logical.x;
    // Centre on the ink so that captions sit visually in the middle of their plate.
    double y = box.y + (box.h - ink.height) / 2 - ink.y;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (s.shadow) {
        cairo_move_to(cr, x, y + std::max(1.5, s.outlineWidth * 0.8));
        pango_cairo_layout_path(cr, layout.get());
        setColor(cr, s.outline.withAlpha(0.35));
        cairo_set_line_width(cr, s.outlineWidth * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout.get());
    if (s.outlineWidth > 0) {
        setColor(cr, s.outline);
        // A stroke straddles its path, so half of the doubled width falls outside the letters; the
        // fill painted afterwards covers the inner half.
        cairo_set_line_width(cr, s.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + ink.y, 0, y + ink.y + ink.height);
    Color top = s.fill.lighter(0.25), bottom = s.fill.darker(0.08);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, s.fill.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, s.fill.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace art

/*
 * Drawing goes through one cairo context that holds a single current path. roundRect and ellipse
 * add shapes to that path; body, flat and gloss then paint it and leave it empty, so a shape that
 * needs both body and gloss has to be traced again in between. contactShadow traces its own
 * ellipse and expects no open path. writePng saves the finished surface.
 */
#include "art/draw/Canvas.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace art {

void setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The surface is at least 1x1, while width() and height() report the sizes passed in. cr_ is built
// from surface_, so the declaration order of the members matters.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height))),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Missing fields stay 0, so "10:20" gives {10, 20, 0, 0}, and items past the fourth are ignored.
// std::stod throws on an item that is not a number.
Box Box::parse(const std::string& text) {
    double v[4] = {0, 0, 0, 0};
    std::stringstream in(text);
    std::string item;
    for (int i = 0; i < 4 && std::getline(in, item, ':'); ++i) v[i] = std::stod(item);
    return {v[0], v[1], v[2], v[3]};
}

double Canvas::radius(int step) {
    static const double scale[] = {6, 12, 20, 30};
    return scale[std::clamp(step, 0, 3)];
}

// Sides up to 33 get 1.5 and sides from 88 get 4; between them the width grows, so 44 gives 2.
double Canvas::outlineFor(double side) {
    return std::clamp(side / 22.0, 1.5, 4.0);
}

void Canvas::roundRect(const Box& b, double r) {
    // Limits the radius to half the shorter side: a 40x10 box asked for 12 gets 5.
    r = std::min({r, b.w / 2, b.h / 2});
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, b.x + b.w - r, b.y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, b.x + b.w - r, b.y + b.h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, b.x + r, b.y + b.h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, b.x + r, b.y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::ellipse(const Box& b) {
    cairo_save(cr_);
    cairo_translate(cr_, b.cx(), b.cy());
    cairo_scale(cr_, b.w / 2, b.h / 2);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before the caller strokes keeps the pen round; the path keeps its stretched shape.
    // Both box sizes must be nonzero, or the scale cannot be inverted.
    cairo_restore(cr_);
}

void Canvas::body(const Color& base, const Box& a, double outline) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, a.y, 0, a.y + a.h);
    Color top = base.lighter(0.35), bottom = base.darker(0.18);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, base.a);
    cairo_set_source(cr_, g);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(g);
    // Inner rim shadow: a darker band along the lower edge, clipped inside.
    cairo_save(cr_);
    // The clip keeps the wide rim stroke inside the shape, and the restore lifts it before the
    // outline is drawn.
    cairo_clip_preserve(cr_);
    setColor(cr_, base.darker(0.3).withAlpha(0.35 * base.a));
    cairo_set_line_width(cr_, outline * 2.2);
    cairo_translate(cr_, 0, -outline * 0.9);
    cairo_stroke_preserve(cr_);
    cairo_restore(cr_);
    setColor(cr_, base.darker(0.62).withAlpha(base.a));
    cairo_set_line_width(cr_, outline);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
}

void Canvas::flat(const Color& fill, double outline, const Color& line) {
    setColor(cr_, fill);
    cairo_fill_preserve(cr_);
    if (outline > 0) {
        setColor(cr_, line);
        cairo_set_line_width(cr_, outline);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
    }
    // With no outline the preserved path is still there, so it is dropped here.
    cairo_new_path(cr_);
}

void Canvas::gloss(const Box& a, double strength) {
    cairo_save(cr_);
    // Clipping also consumes the path, so roundRect below starts from an empty one.
    cairo_clip(cr_);
    Box sheen{a.x + a.w * 0.12, a.y + a.h * 0.06, a.w * 0.76, a.h * 0.42};
    cairo_pattern_t* g = cairo_pattern_create_linear(0, sheen.y, 0, sheen.y + sheen.h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    roundRect(sheen, std::min(sheen.w, sheen.h) / 2);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
    cairo_restore(cr_);
}

void Canvas::contactShadow(const Box& a) {
    double rx = a.w * 0.42, ry = std::max(2.0, a.h * 0.07);
    double cx = a.cx(), cy = a.y + a.h - ry;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.16, 0.06, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.16, 0.06, 0.2, 0);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
    cairo_restore(cr_);
}

void Canvas::writePng(const std::filesystem::path& file) const {
    // Pending drawing must reach the pixels before they are read.
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace art

#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

#include "art/draw/Color.h"

namespace art {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    Box inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    // "x:y[:w[:h]]" in points; missing sizes are 0.
    static Box parse(const std::string& text);
};

// One picture being drawn: an ARGB cairo surface plus the style's shared strokes.
// Every "body" (button, panel, fruit, badge) is filled the same way: a soft contact
// shadow, a gentle vertical gradient, a hue-shifted dark outline and a glossy highlight.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Box bounds() const { return {0, 0, double(width_), double(height_)}; }

    // Corner radii come from one scale; `step` 0 small, 1 medium, 2 large.
    static double radius(int step);
    // Outline width for a body of the given smaller side.
    static double outlineFor(double side);

    void roundRect(const Box& b, double radius);
    void ellipse(const Box& b);

    // Fills the current path as a body of `base` colour over `area` and keeps no path.
    void body(const Color& base, const Box& area, double outline);
    // Flat fill of the current path with an outline in the body shade; keeps no path.
    void flat(const Color& fill, double outline, const Color& line);
    // A white sheen over the upper part of `area`, clipped to the current path.
    void gloss(const Box& area, double strength = 0.55);
    // A soft dark ellipse under an object standing at the bottom of `area`.
    void contactShadow(const Box& area);

    void writePng(const std::filesystem::path& file) const;

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColor(cairo_t* cr, const Color& c);

}  // namespace art

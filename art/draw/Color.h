#pragma once

#include <cstdint>
#include <string>

namespace art {

// An RGBA colour in 0..1 with the shade shifts the style uses: darker shades lean toward
// violet, lighter ones toward warm yellow, so outlines and highlights never look grey.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static Color hex(uint32_t rgb, double alpha = 1.0);
    // "#RRGGBB", "clear" (transparent) or a palette name (see Palette).
    static Color parse(const std::string& text);

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // amount in 0..1: the outline shade, darker and rotated toward violet.
    Color darker(double amount) const;
    // amount in 0..1: toward a warm white.
    Color lighter(double amount) const;
    Color mix(const Color& other, double t) const;
    // Hue rotation in degrees, keeping saturation and value.
    Color rotated(double degrees) const;
};

}  // namespace art

#pragma once

#include <string>

#include "art/draw/Canvas.h"

namespace art {

struct TextStyle {
    double size = 24;  // points; shrunk to fit the box
    Color fill = Color::hex(0xFFFFFF);
    Color outline = Color::hex(0x3D1707);
    double outlineWidth = 3;  // 0 for none
    bool bold = true;
    bool shadow = true;  // a soft drop under the letters
    double align = 0.5;  // 0 left, 0.5 centre, 1 right
};

// Lettering in the game's rounded Hangul face, centred in a box and shrunk until it fits.
class TextArt {
  public:
    static void draw(cairo_t* cr, const std::string& text, const Box& box, const TextStyle& style);
    // Throws unless the rounded Hangul face is installed: without it fontconfig would quietly
    // substitute another face and every label would change.
    static void requireFont();
};

}  // namespace art

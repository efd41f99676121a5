#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/render/Rect.h"
#include "runtime/text/FontRasterizer.h"

namespace rt {

class FontLibrary;

// Options for laying out one text block.
struct TextStyle {
    std::string font = "Verdana";
    float size = 12;
    std::uint32_t rgb = 0;
    bool bold = false;
    int hAlign = 1;  // 0 left, 1 centre, 2 right
    int vAlign = 1;  // 0 top, 1 centre, 2 bottom
    bool wrap = true;
    bool autoScale = false;
};

// A rendered text block: a box-sized RGBA bitmap plus where the ink lies.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Rect textBounds;
};

// Lays out UTF-8 text (Hangul and Latin) and draws it through the platform's rasteriser,
// caching opened faces.
class TextRenderer {
  public:
    // Faces come from library's files, glyphs from rasterizer.
    TextRenderer(FontRasterizer& rasterizer, const FontLibrary& library);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Renders text into a box of width x height points at pixel scale `scale`.
    TextBitmap render(const std::string& text, const TextStyle& style, float width, float height,
                      float scale = 1);
    // Width in points of one line of text in that style.
    float lineWidth(const std::string& text, const TextStyle& style);
    // Height in points of one line of text in that style (the distance between baselines).
    float lineHeight(const TextStyle& style);
    // Splits text into lines at '\n' and, when wrapping, at the width (spaces first, then
    // between characters, so Korean without spaces wraps too).
    std::vector<std::string> wrapLines(const std::string& text, const TextStyle& style,
                                       float width);

  private:
    FontRasterizer::Face fontFor(const TextStyle& style, int pixelSize);
    FontRasterizer& rasterizer_;
    const FontLibrary& library_;
    std::map<std::tuple<std::string, int>, FontRasterizer::Face> fonts_;
};

}  // namespace rt

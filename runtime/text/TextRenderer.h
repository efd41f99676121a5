#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/render/Rect.h"

namespace rt {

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

// Lays out and rasterises UTF-8 text with SDL_ttf (Hangul and Latin), caching opened fonts.
class TextRenderer {
  public:
    // The process-wide renderer.
    static TextRenderer& shared();
    ~TextRenderer();

    // Renders text into a box of width x height points at pixel scale `scale`.
    TextBitmap render(const std::string& text, const TextStyle& style, float width, float height,
                      float scale = 1);
    // Width in points of one line of text in that style.
    float lineWidth(const std::string& text, const TextStyle& style);
    // Splits text into lines at '\n' and, when wrapping, at the width (spaces first, then
    // between characters, so Korean without spaces wraps too).
    std::vector<std::string> wrapLines(const std::string& text, const TextStyle& style,
                                       float width);

  private:
    TextRenderer();
    void* fontFor(const TextStyle& style, int pixelSize);
    std::map<std::tuple<std::string, int>, void*> fonts_;
};

}  // namespace rt

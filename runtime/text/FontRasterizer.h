#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// One line of text drawn by a rasteriser: the coverage (0..255) of each pixel, row after row.
struct GlyphLine {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// What TextRenderer needs of the platform's font engine. TextRenderer lays text out; the
// rasteriser measures and draws single lines in one opened face.
class FontRasterizer {
  public:
    // An opened face at one pixel size, owned by the rasteriser until closed.
    using Face = void*;

    virtual ~FontRasterizer() = default;
    // Opens a font file at a pixel size (emboldened when the file has no bold weight of its
    // own); null when it cannot be opened.
    virtual Face open(const std::string& file, int pixelSize, bool synthBold) = 0;
    virtual void close(Face face) = 0;
    // Distance between baselines in pixels.
    virtual int lineSkip(Face face) = 0;
    // Width of one line in pixels (0 for empty text or on failure).
    virtual int lineWidth(Face face, const std::string& utf8) = 0;
    // The line drawn (empty on failure).
    virtual GlyphLine draw(Face face, const std::string& utf8) = 0;
};

}  // namespace rt

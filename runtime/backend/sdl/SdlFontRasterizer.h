#pragma once

#include "runtime/text/FontRasterizer.h"

namespace rt {

// Glyphs by SDL_ttf (FreeType): anti-aliased lines, synthetic bold where a face has no bold file.
class SdlFontRasterizer : public FontRasterizer {
  public:
    // Starts SDL_ttf; throws std::runtime_error when it cannot.
    SdlFontRasterizer();

    Face open(const std::string& file, int pixelSize, bool synthBold) override;
    void close(Face face) override;
    int lineSkip(Face face) override;
    int lineWidth(Face face, const std::string& utf8) override;
    GlyphLine draw(Face face, const std::string& utf8) override;
};

}  // namespace rt

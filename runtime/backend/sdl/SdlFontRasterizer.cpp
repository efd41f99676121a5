/*
 * Opens fonts through SDL_ttf and turns lines of UTF-8 text into measurements and
 * one-byte-per-pixel coverage maps. A face is the TTF_Font pointer itself behind an opaque handle,
 * so one returned by open stays usable until close frees it.
 */
#include "runtime/backend/sdl/SdlFontRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace rt {

namespace {
TTF_Font* fontOf(FontRasterizer::Face face) {
    return static_cast<TTF_Font*>(face);
}
}  // namespace

SdlFontRasterizer::SdlFontRasterizer() {
    // Skips TTF_Init when SDL_ttf is already running, as each successful call raises its start
    // count.
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

FontRasterizer::Face SdlFontRasterizer::open(const std::string& file, int pixelSize,
                                             bool synthBold) {
    // Sizes below 1 are raised to 1; a font that will not open is logged and gives a null face.
    TTF_Font* font = TTF_OpenFont(file.c_str(), std::max(1, pixelSize));
    if (!font) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot open font %s: %s", file.c_str(),
                    TTF_GetError());
        return nullptr;
    }
    // Full hinting bends the round fonts' full stop into a comma at label sizes ("10,42%");
    // light hinting snaps only vertically and keeps each glyph's shape.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (synthBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

void SdlFontRasterizer::close(Face face) {
    if (face) TTF_CloseFont(fontOf(face));
}

int SdlFontRasterizer::lineSkip(Face face) {
    return TTF_FontLineSkip(fontOf(face));
}

// A null face, an empty string or a failed measurement counts as width 0.
int SdlFontRasterizer::lineWidth(Face face, const std::string& utf8) {
    int w = 0, h = 0;
    if (!face || utf8.empty() || TTF_SizeUTF8(fontOf(face), utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

GlyphLine SdlFontRasterizer::draw(Face face, const std::string& utf8) {
    GlyphLine out;
    SDL_Surface* raw =
        TTF_RenderUTF8_Blended(fontOf(face), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return out;
    // RGBA32 puts the bytes in R, G, B, A order on every platform, so the coverage, held in alpha,
    // is byte 3 of each pixel.
    SDL_Surface* line = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!line) return out;
    out.width = line->w;
    out.height = line->h;
    out.coverage.resize(static_cast<std::size_t>(line->w) * line->h);
    for (int y = 0; y < line->h; ++y) {
        // Rows may be padded, so they are stepped by pitch and not by width times 4.
        const auto* src = static_cast<const std::uint8_t*>(line->pixels) + y * line->pitch;
        for (int x = 0; x < line->w; ++x)
            out.coverage[static_cast<std::size_t>(y) * line->w + x] = src[x * 4 + 3];
    }
    SDL_FreeSurface(line);
    return out;
}

}  // namespace rt

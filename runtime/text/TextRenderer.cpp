/*
 * Wraps text into lines, draws each through the rasteriser and merges the coverage into one RGBA
 * bitmap. render opens a face for the scaled size, has wrapLines break the text in points, shrinks
 * the style until it fits when asked, then aligns and composes the lines. Measuring and drawing
 * both get their faces from fontFor, whose cache lasts as long as the renderer. The destructor
 * closes those faces, so the rasteriser must outlive this object.
 */
#include "runtime/text/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/text/FontLibrary.h"

namespace rt {

namespace {
// Byte length of the UTF-8 sequence starting with c.
std::size_t utf8Length(unsigned char c) {
    // The leading bits give the length: 0xEA, which starts many Hangul syllables, has 0xE in its
    // top four bits and yields 3. A stray continuation byte counts as 1, so a scan over malformed
    // text still advances.
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}
}  // namespace

TextRenderer::TextRenderer(FontRasterizer& rasterizer, const FontLibrary& library)
    : rasterizer_(rasterizer), library_(library) {}

TextRenderer::~TextRenderer() {
    for (auto& [key, font] : fonts_)
        if (font) rasterizer_.close(font);
}

FontRasterizer::Face TextRenderer::fontFor(const TextStyle& style, int pixelSize) {
    std::string path = library_.path(style.font, style.bold);
    // Bold is synthesised when the library returns the same file for both weights, which happens
    // when no bold file was registered.
    bool synthBold = style.bold && path == library_.path(style.font, false);
    // The suffix keeps an emboldened face apart from the plain face of the same file and size.
    auto key = std::make_tuple(path + (synthBold ? "#b" : ""), pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    FontRasterizer::Face font = rasterizer_.open(path, std::max(1, pixelSize), synthBold);
    // A failed open is cached as null too, so the file is not tried again on later calls.
    fonts_[key] = font;
    return font;
}

float TextRenderer::lineWidth(const std::string& text, const TextStyle& style) {
    // Sizes are rounded to whole pixels, so a style of 12.4 is measured with the 12-pixel face.
    FontRasterizer::Face font = fontFor(style, static_cast<int>(std::lround(style.size)));
    if (!font || text.empty()) return 0;
    return static_cast<float>(rasterizer_.lineWidth(font, text));
}

float TextRenderer::lineHeight(const TextStyle& style) {
    FontRasterizer::Face font = fontFor(style, static_cast<int>(std::lround(style.size)));
    return font ? static_cast<float>(rasterizer_.lineSkip(font)) : style.size;
}

std::vector<std::string> TextRenderer::wrapLines(const std::string& text, const TextStyle& style,
                                                 float width) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The test includes the end of the text: empty text gives one empty line, and "a\n" gives "a"
    // and an empty line.
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (!style.wrap || lineWidth(para, style) <= width) {
            out.push_back(para);
        } else {
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                // The next piece: a word with its trailing space, or one character of a word
                // too long for a line of its own.
                std::size_t end = para.find(' ', i);
                end = end == std::string::npos ? para.size() : end + 1;
                std::string word = para.substr(i, end - i);
                std::string candidate = line + word;
                std::string trimmed = candidate;
                while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
                // The width is tested without trailing spaces, so a space at the line's end cannot
                // force a break; the kept line retains it as the gap before the next word.
                if (lineWidth(trimmed, style) <= width) {
                    line = candidate;
                    i = end;
                    continue;
                }
                if (!line.empty()) {
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    out.push_back(line);
                    line.clear();
                    // i has not moved, so the same word is tried again on an empty line.
                    continue;
                }
                // A single word wider than the line: break it between characters.
                std::size_t cut = i;
                while (cut < end) {
                    std::size_t next = cut + utf8Length(static_cast<unsigned char>(para[cut]));
                    // The first character is accepted whatever its width, so i moves forward even
                    // when the box is narrower than one character.
                    if (cut > i && lineWidth(para.substr(i, next - i), style) > width) break;
                    cut = next;
                }
                out.push_back(para.substr(i, cut - i));
                // The rest of the word goes round the loop again as a word of its own, so its tail
                // can share a line with the words after it.
                i = cut;
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (!line.empty()) out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

TextBitmap TextRenderer::render(const std::string& text, const TextStyle& given, float width,
                                float height, float scale) {
    TextBitmap bmp;
    bmp.width = std::max(1, static_cast<int>(std::ceil(width * scale)));
    bmp.height = std::max(1, static_cast<int>(std::ceil(height * scale)));
    bmp.rgba.assign(static_cast<std::size_t>(bmp.width) * bmp.height * 4, 0);
    TextStyle style = given;
    std::vector<std::string> lines;
    FontRasterizer::Face font = nullptr;
    int lineSkip = 0;
    while (true) {
        int px = std::max(1, static_cast<int>(std::lround(style.size * scale)));
        font = fontFor(style, px);
        // Without a face the result is a fully transparent bitmap of the box's size.
        if (!font) return bmp;
        lineSkip = rasterizer_.lineSkip(font);
        // Lines are broken in points with the unscaled size, so for a given style size they break
        // at the same places at any scale.
        lines = wrapLines(text, style, width);
        // Shrinking goes one point at a time: 12 tries 12, 11, 10 and so on, and a size of 4 or
        // less is accepted even if the text still does not fit.
        if (!style.autoScale || style.size <= 4) break;
        float widest = 0;
        for (const std::string& l : lines) widest = std::max(widest, lineWidth(l, style));
        // Widths are compared in points, but lineSkip comes from the scaled face and is in pixels,
        // hence the scaled height.
        if (widest <= width && lines.size() * lineSkip <= height * scale) break;
        style.size -= 1;
    }
    int blockHeight = static_cast<int>(lines.size()) * lineSkip;
    // A block taller than the box gets a negative top: 30 pixels centred in 20 start at -5, and
    // the rows outside the box are skipped below.
    int top = style.vAlign == 0   ? 0
              : style.vAlign == 2 ? bmp.height - blockHeight
                                  : (bmp.height - blockHeight) / 2;
    std::uint8_t r = (style.rgb >> 16) & 0xFF, g = (style.rgb >> 8) & 0xFF, b = style.rgb & 0xFF;
    // Starting from the opposite edges lets the first drawn line set both limits, and leaves them
    // crossed when nothing is drawn.
    float inkLeft = static_cast<float>(bmp.width), inkRight = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // An empty line draws nothing but still counts in n, so it keeps its height in the block.
        if (lines[n].empty()) continue;
        const GlyphLine line = rasterizer_.draw(font, lines[n]);
        if (line.width <= 0) continue;
        int left = style.hAlign == 0   ? 0
                   : style.hAlign == 2 ? bmp.width - line.width
                                       : (bmp.width - line.width) / 2;
        int y0 = top + static_cast<int>(n) * lineSkip;
        inkLeft = std::min(inkLeft, static_cast<float>(left));
        inkRight = std::max(inkRight, static_cast<float>(left + line.width));
        // One colour per field: keep the strongest coverage, so overlapping lines stay clean.
        for (int y = 0; y < line.height; ++y) {
            int dy = y0 + y;
            if (dy < 0 || dy >= bmp.height) continue;
            const std::uint8_t* src = &line.coverage[static_cast<std::size_t>(y) * line.width];
            for (int x = 0; x < line.width; ++x) {
                int dx = left + x;
                if (dx < 0 || dx >= bmp.width) continue;
                std::uint8_t a = src[x];
                std::uint8_t* d = &bmp.rgba[(static_cast<std::size_t>(dy) * bmp.width + dx) * 4];
                d[0] = r, d[1] = g, d[2] = b;
                d[3] = std::max(d[3], a);
            }
        }
    }
    // Bounds are converted back to points. They come from line widths and block height before
    // clipping, so they can reach beyond the box.
    if (inkRight > inkLeft)
        bmp.textBounds = {inkLeft / scale, top / scale, (inkRight - inkLeft) / scale,
                          blockHeight / scale};
    return bmp;
}

}  // namespace rt

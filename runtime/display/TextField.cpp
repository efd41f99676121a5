/*
 * Caches one bitmap of the styled text and draws it as a quad covering the box. Setters that
 * change a value mark the cache stale, so several changes before a frame cost one redraw. render
 * and textBounds both call redraw when it is stale, which refreshes the bitmap and the measured
 * bounds together.
 */
#include "runtime/display/TextField.h"

#include <cmath>

#include "runtime/display/RenderContext.h"
#include "runtime/text/TextRenderer.h"

namespace rt {

TextField::TextField(float width, float height, std::string text, std::string font, float size,
                     std::uint32_t rgb, bool bold)
    : w_(width),
      h_(height),
      text_(std::move(text)),
      font_(std::move(font)),
      size_(size),
      rgb_(rgb),
      bold_(bold) {
    setName("TextField");
}

TextField::~TextField() = default;

// The comparison keeps a repeated assignment of the same value, such as a label set every frame,
// from forcing a new layout.
#define RT_TEXT_SETTER(method, type, field) \
    void TextField::method(type v) {        \
        if (field == v) return;             \
        field = std::move(v);               \
        invalidate();                       \
    }
RT_TEXT_SETTER(setText, std::string, text_)
RT_TEXT_SETTER(setFont, std::string, font_)
RT_TEXT_SETTER(setFontSize, float, size_)
RT_TEXT_SETTER(setColor, std::uint32_t, rgb_)
RT_TEXT_SETTER(setBold, bool, bold_)
RT_TEXT_SETTER(setHAlign, HAlign, hAlign_)
RT_TEXT_SETTER(setVAlign, VAlign, vAlign_)
RT_TEXT_SETTER(setWordWrap, bool, wrap_)
RT_TEXT_SETTER(setAutoScale, bool, autoScale_)
#undef RT_TEXT_SETTER

void TextField::setSize(float width, float height) {
    if (width == w_ && height == h_) return;
    w_ = width;
    h_ = height;
    invalidate();
}

Rect TextField::textBounds(TextRenderer& text) {
    // Uses the scale of the last redraw, or 1 before the first; if the device then reports 2,
    // render lays the text out again.
    if (dirty_) redraw(text, pixelScale_);
    return textBounds_;
}

void TextField::redraw(TextRenderer& text, float pixelScale) {
    pixelScale_ = pixelScale;
    dirty_ = false;
    // With nothing to lay out, dropping the bitmap makes render draw nothing, and clearing the
    // bounds keeps an old measurement from surviving.
    if (text_.empty() || w_ <= 0 || h_ <= 0) {
        bitmap_ = nullptr;
        textBounds_ = {};
        return;
    }
    TextStyle style;
    style.font = font_;
    style.size = size_;
    style.rgb = rgb_;
    style.bold = bold_;
    style.hAlign = static_cast<int>(hAlign_);
    style.vAlign = static_cast<int>(vAlign_);
    style.wrap = wrap_;
    style.autoScale = autoScale_;
    TextBitmap bmp = text.render(text_, style, w_, h_, pixelScale_);
    textBounds_ = bmp.textBounds;
    // A result of the same size overwrites the pixels of the existing source; another size needs a
    // new source and texture.
    if (bitmap_ && bitmap_->source()->width() == bmp.width &&
        bitmap_->source()->height() == bmp.height) {
        bitmap_->source()->setPixels(bmp.width, bmp.height, std::move(bmp.rgba));
        return;
    }
    auto source = std::make_shared<TextureSource>(bmp.width, bmp.height, std::move(bmp.rgba));
    bitmap_ = Texture::whole(std::move(source), "text");
}

void TextField::render(RenderContext& ctx, float parentAlpha) {
    // Text is drawn at the output's density, so it stays sharp in a large window.
    float scale = ctx.device().pixelScale();
    if (dirty_ || scale != pixelScale_) redraw(ctx.text(), scale);
    if (!bitmap_) return;
    const Rect& region = bitmap_->region();
    ctx.drawQuad(*this, bitmap_->source().get(), region, {0, 0, w_, h_}, Color{},
                 parentAlpha * alpha());
}

}  // namespace rt

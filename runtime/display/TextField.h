#pragma once

#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/Color.h"
#include "runtime/textures/Texture.h"

namespace rt {

class TextRenderer;

// Horizontal placement of text in its box.
enum class HAlign { Left, Center, Right };
// Vertical placement of text in its box.
enum class VAlign { Top, Center, Bottom };

// A box of text in a named font ("Verdana" maps to a Hangul-capable font). Text wraps at the
// box width when wrapping is on and always breaks at '\n'. The bitmap is redrawn lazily.
class TextField : public DisplayObject {
  public:
    // A box of width x height showing text.
    TextField(float width, float height, std::string text = "", std::string font = "Verdana",
              float size = 12, std::uint32_t rgb = 0x000000, bool bold = false);
    ~TextField() override;

    // The text (UTF-8).
    const std::string& getText() const { return text_; }
    void setText(std::string t);
    // Font name as registered with FontLibrary.
    const std::string& font() const { return font_; }
    void setFont(std::string f);
    // Size in points.
    float fontSize() const { return size_; }
    void setFontSize(float s);
    // Colour 0xRRGGBB.
    std::uint32_t color() const { return rgb_; }
    void setColor(std::uint32_t rgb);
    // Bold face.
    bool bold() const { return bold_; }
    void setBold(bool b);
    // Alignment in the box (centre / centre by default).
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign a);
    // Wrap long lines at the box width (on by default).
    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool w);
    // Shrink the font until the text fits the box.
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool a);
    // Box size.
    void setSize(float width, float height);
    // Where the laid-out text lies in the box, in points, as text lays it out.
    Rect textBounds(TextRenderer& text);

    Rect localBounds() const override { return {0, 0, w_, h_}; }
    void render(RenderContext& ctx, float parentAlpha) override;
    const char* typeName() const override { return "TextField"; }
    std::optional<std::string> text() const override { return text_; }

  private:
    void invalidate() { dirty_ = true; }
    void redraw(TextRenderer& text, float pixelScale);
    float w_, h_;
    std::string text_, font_;
    float size_;
    std::uint32_t rgb_;
    bool bold_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    bool wrap_ = true;
    bool autoScale_ = false;
    bool dirty_ = true;
    float pixelScale_ = 1;  // output pixels per point the bitmap was drawn for
    TexturePtr bitmap_;
    Rect textBounds_;
};

}  // namespace rt

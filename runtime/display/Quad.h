#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/render/Color.h"

namespace rt {

// A filled rectangle of a solid colour.
class Quad : public DisplayObject {
  public:
    // A quad of that size and colour (0xRRGGBB).
    Quad(float width, float height, std::uint32_t rgb = 0xFFFFFF);

    // Fill colour.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setColor(std::uint32_t rgb) { color_ = Color::fromRgb(rgb); }
    // Unscaled size.
    void setSize(float width, float height) { w_ = width, h_ = height; }

    Rect localBounds() const override { return {0, 0, w_, h_}; }
    void render(RenderContext& ctx, float parentAlpha) override;
    const char* typeName() const override { return "Quad"; }

  private:
    float w_, h_;
    Color color_;
};

}  // namespace rt

#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/render/Color.h"
#include "runtime/textures/Texture.h"

namespace rt {

// Shows one texture at its size, tinted by a colour (white = none).
class Image : public DisplayObject {
  public:
    // An image of texture (a null texture shows nothing); named after the texture.
    explicit Image(TexturePtr texture);

    // The texture shown.
    const TexturePtr& texture() const { return texture_; }
    // Changes the texture; keeps scale, so the size follows the new texture.
    void setTexture(TexturePtr t);
    // Resizes the image to its texture's size (scale 1).
    void readjustSize();
    // Tint multiplied with the texture's colours.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Tint as 0xRRGGBB.
    void setColor(std::uint32_t rgb) { color_ = Color::fromRgb(rgb); }

    Rect localBounds() const override;
    void render(RenderContext& ctx, float parentAlpha) override;
    const char* typeName() const override { return "Image"; }
    std::string textureName() const override;

  protected:
    // Draws tex at the local rectangle (0,0,w,h) with the object's settings.
    void drawTexture(RenderContext& ctx, const Texture& tex, float alpha) const;

  private:
    TexturePtr texture_;
    Color color_;
};

}  // namespace rt

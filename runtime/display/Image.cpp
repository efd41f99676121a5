/*
 * Draws a texture at its own size, so swapping the texture changes the bounds while scale and name
 * stay.
 */
#include "runtime/display/Image.h"

#include "runtime/display/RenderContext.h"

namespace rt {

Image::Image(TexturePtr texture) : texture_(std::move(texture)) {
    setName(texture_ ? texture_->name() : "Image");
}

void Image::setTexture(TexturePtr t) {
    texture_ = std::move(t);
}

void Image::readjustSize() {
    setScaleX(1), setScaleY(1);
}

Rect Image::localBounds() const {
    return texture_ ? Rect{0, 0, texture_->width(), texture_->height()} : Rect{};
}

std::string Image::textureName() const {
    return texture_ ? texture_->name() : std::string();
}

void Image::drawTexture(RenderContext& ctx, const Texture& tex, float alpha) const {
    // The region selects the source pixels and drawRect places them locally, whereas localBounds()
    // uses the texture's width and height.
    ctx.drawQuad(*this, tex.source().get(), tex.region(), tex.drawRect(), color_, alpha);
}

void Image::render(RenderContext& ctx, float parentAlpha) {
    if (texture_) drawTexture(ctx, *texture_, parentAlpha * alpha());
}

}  // namespace rt

/*
 * Draws a solid rectangle by passing drawQuad no texture, so its colour alone fills the area.
 */
#include "runtime/display/Quad.h"

#include "runtime/display/RenderContext.h"

namespace rt {

Quad::Quad(float width, float height, std::uint32_t rgb)
    : w_(width), h_(height), color_(Color::fromRgb(rgb)) {
    setName("Quad");
}

void Quad::render(RenderContext& ctx, float parentAlpha) {
    ctx.drawQuad(*this, nullptr, {}, {0, 0, w_, h_}, color_, parentAlpha * alpha());
}

}  // namespace rt

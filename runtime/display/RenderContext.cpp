/*
 * Carries transform, clip and brightness down the display tree and turns each quad into device
 * draws. Every push saves the old value and its pop puts it back, so calls must pair up and nest.
 * drawQuad combines the current state with the object's own blend mode and brightness. Masked
 * sprites take a detour through offscreen targets and pixel reads.
 */
#include "runtime/display/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "runtime/app/Stage.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Sprite.h"
#include "runtime/textures/TextureSource.h"

namespace rt {

namespace {
std::uint8_t scaled(std::uint8_t v, float f) {
    // Adds 0.5 to round to nearest, and clamps before the cast because converting an out-of-range
    // float is undefined.
    return static_cast<std::uint8_t>(std::clamp(v * f + 0.5f, 0.0f, 255.0f));
}
}  // namespace

RenderContext::RenderContext(RenderDevice& device, TextRenderer& text)
    : device_(device), text_(text) {}

void RenderContext::push(const DisplayObject& obj) {
    matrices_.push_back(matrix_);
    // The object's transform applies first, then everything above it.
    matrix_ = obj.transformationMatrix().then(matrix_);
}

void RenderContext::push(const Matrix& local) {
    matrices_.push_back(matrix_);
    matrix_ = local.then(matrix_);
}

void RenderContext::pop() {
    matrix_ = matrices_.back();
    matrices_.pop_back();
}

void RenderContext::pushBrightness(float b) {
    brightnessStack_.push_back(brightness_);
    // The sum is left unclamped here; drawQuad limits it after adding the object's own value.
    brightness_ += b;
}

void RenderContext::popBrightness() {
    brightness_ = brightnessStack_.back();
    brightnessStack_.pop_back();
}

bool RenderContext::pushClip(const Rect& local) {
    clips_.push_back(clip_);
    Rect stageRect = matrix_.applyBounds(local);
    clip_ = clip_ ? clip_->intersection(stageRect) : stageRect;
    device_.setClip(clip_);
    // An empty result undoes its own push, so a caller that gets false must not call popClip.
    if (clip_->empty()) {
        popClip();
        return false;
    }
    return true;
}

void RenderContext::popClip() {
    clip_ = clips_.back();
    clips_.pop_back();
    device_.setClip(clip_);
}

void RenderContext::drawQuad(const DisplayObject& obj, const TextureSource* tex, const Rect& source,
                             const Rect& local, Color color, float alpha) {
    float bright = std::clamp(obj.brightness() + brightness_, -1.0f, 2.0f);
    QuadDraw q;
    q.texture = tex;
    q.source = source;
    q.local = local;
    q.transform = matrix_;
    q.blend = obj.blendMode();
    if (bright < 0) {
        // Darkening multiplies: at -0.25 a channel of 200 becomes 150.
        float f = 1 + bright;
        color = {scaled(color.r, f), scaled(color.g, f), scaled(color.b, f), color.a};
    } else if (bright > 0 && !tex) {
        // Without a texture the colour is the final one, so light can be added to it directly: 100
        // at 0.5 becomes 227.
        auto lift = [bright](std::uint8_t v) {
            return static_cast<std::uint8_t>(std::min(255.0f, v + bright * 255.0f));
        };
        color = {lift(color.r), lift(color.g), lift(color.b), color.a};
    }
    q.color = color;
    q.color.a = scaled(color.a, alpha);
    if (q.color.a == 0) return;
    device_.draw(q);
    if (bright > 0 && tex) {
        // Brightening adds the same light to every covered pixel: a white silhouette drawn
        // additively, scaled by the brightness.
        std::uint8_t add = static_cast<std::uint8_t>(std::min(255.0f, bright * 255.0f));
        q.texture = &tex->silhouette();
        // Keeping the first pass's alpha makes the added light fade with the object.
        q.color = {add, add, add, q.color.a};
        q.blend = BlendMode::Add;
        device_.draw(q);
    }
}

// Renders children and mask separately at stage size, multiplies their alphas on the CPU and draws
// the result as one quad. The three textures are created on first use and then reused.
void RenderContext::renderMasked(Sprite& content, DisplayObject& mask, float alpha) {
    auto capture = [this](auto&& drawFn, std::shared_ptr<TextureSource>& target) {
        if (!target) target = TextureSource::renderTarget(Stage::WIDTH, Stage::HEIGHT);
        device_.setRenderTarget(target.get());
        drawFn();
        int w = 0, h = 0;
        std::vector<std::uint8_t> px = device_.readPixels(w, h);
        device_.setRenderTarget(nullptr);
        device_.setClip(clip_);
        return px;
    };
    std::vector<std::uint8_t> body =
        capture([&] { content.renderChildren(*this, alpha); }, bodyTarget_);
    std::vector<std::uint8_t> cut = capture(
        [&] {
            push(mask);
            // The parent alpha is 1 because the sprite's opacity is already in the body pixels.
            mask.render(*this, 1);
            pop();
        },
        maskTarget_);
    if (body.size() != cut.size() || body.empty()) return;
    // Starts at 3 to touch just the alpha byte of each pixel: body 200 under mask 128 leaves 100.
    for (std::size_t i = 3; i < body.size(); i += 4)
        body[i] = static_cast<std::uint8_t>(body[i] * cut[i] / 255);
    if (!composite_)
        composite_ = std::make_shared<TextureSource>(Stage::WIDTH, Stage::HEIGHT, std::move(body));
    else
        composite_->setPixels(Stage::WIDTH, Stage::HEIGHT, std::move(body));
    QuadDraw q;
    q.texture = composite_.get();
    q.source = {0, 0, float(Stage::WIDTH), float(Stage::HEIGHT)};
    // The pixels are already in stage positions, so matrix_ is not applied again.
    q.local = q.source;
    device_.draw(q);
}

}  // namespace rt

/*
 * Records a frame's quads together with the clip and target in force, and counts the draw calls
 * and texture uploads they would cost. Between beginFrame() and endFrame() everything gathers in
 * working fields; endFrame() then publishes them as the last frame.
 */
#include "runtime/backend/null/NullRenderDevice.h"

#include "runtime/textures/TextureSource.h"

namespace rt {

NullRenderDevice::~NullRenderDevice() {
    // The textures may outlive the device, and must not keep a pointer to it.
    for (const TextureSource* source : uploaded_) source->device = nullptr;
}

void NullRenderDevice::beginFrame(Color clear) {
    quads_.clear();
    stats_ = {};
    clear_ = clear;
    clip_.reset();
    target_ = nullptr;
}

void NullRenderDevice::draw(const QuadDraw& quad) {
    const bool batches = !quads_.empty() && quads_.back().quad.texture == quad.texture &&
                         quads_.back().quad.blend == quad.blend && quads_.back().clip == clip_ &&
                         quads_.back().target == target_;
    // Four quads with textures A, A, B, A and all else equal make three draw calls.
    if (!batches) ++stats_.drawCalls;
    ++stats_.quads;
    // A texture counts as uploaded when first drawn and again after its pixels changed, as on
    // a real device; another device's texture is taken over (it is drawn from memory anyway).
    if (const TextureSource* texture = quad.texture;
        texture && (texture->device != this || texture->deviceVersion != texture->version())) {
        // The former device lets go first, while the texture still names it as its owner.
        if (texture->device && texture->device != this) texture->device->release(*texture);
        texture->device = this;
        texture->deviceVersion = texture->version();
        uploaded_.insert(texture);
        ++stats_.textureUploads;
    }
    quads_.push_back({quad, clip_, target_});
}

void NullRenderDevice::setClip(std::optional<Rect> stageRect) {
    clip_ = stageRect;
}

void NullRenderDevice::setRenderTarget(TextureSource* target) {
    target_ = target;
}

void NullRenderDevice::endFrame() {
    // Swapping keeps the finished frame readable while the next is recorded, and reuses both
    // buffers.
    lastQuads_.swap(quads_);
    lastClear_ = clear_;
    last_ = stats_;
    ++frames_;
}

std::vector<std::uint8_t> NullRenderDevice::readPixels(int& width, int& height) {
    width = height = 0;
    return {};
}

void NullRenderDevice::release(const TextureSource& texture) {
    uploaded_.erase(&texture);
    if (texture.device == this) texture.device = nullptr;
}

}  // namespace rt

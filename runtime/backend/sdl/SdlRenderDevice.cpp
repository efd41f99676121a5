#include "runtime/backend/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/app/Stage.h"
#include "runtime/textures/TextureSource.h"

namespace rt {

namespace {
SDL_BlendMode toSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    driver_ = info.name ? info.name : "unknown";
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || driver_ == "software";
    updateViewport();
}

SdlRenderDevice::~SdlRenderDevice() {
    releaseAll();
}

void SdlRenderDevice::updateViewport() {
    int w = Stage::WIDTH, h = Stage::HEIGHT;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    screen_.scale = std::min(w / float(Stage::WIDTH), h / float(Stage::HEIGHT));
    screen_.offsetX = std::floor((w - Stage::WIDTH * screen_.scale) / 2);
    screen_.offsetY = std::floor((h - Stage::HEIGHT * screen_.scale) / 2);
    if (!target_) map_ = screen_;
}

void SdlRenderDevice::releaseAll() {
    for (const TextureSource* src : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(src->deviceHandle));
        src->deviceHandle = nullptr;
        src->device = nullptr;
    }
    uploaded_.clear();
}

void SdlRenderDevice::release(const TextureSource& src) {
    if (src.device != this) return;
    if (batchTexture_ == src.deviceHandle) flush();
    SDL_DestroyTexture(static_cast<SDL_Texture*>(src.deviceHandle));
    src.deviceHandle = nullptr;
    src.device = nullptr;
    std::erase(uploaded_, &src);
}

SDL_Texture* SdlRenderDevice::textureFor(const TextureSource& src) {
    auto* tex = static_cast<SDL_Texture*>(src.deviceHandle);
    if (src.device != this || !tex) {
        tex = SDL_CreateTexture(
            renderer_, SDL_PIXELFORMAT_RGBA32,
            src.isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
            std::max(1, src.width()), std::max(1, src.height()));
        if (!tex) return nullptr;
        src.device = this;
        src.deviceHandle = tex;
        src.deviceVersion = 0;
        uploaded_.push_back(&src);
    }
    if (src.deviceVersion != src.version() && !src.isRenderTarget()) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        if (w != src.width() || h != src.height()) {
            release(src);
            return textureFor(src);
        }
        SDL_UpdateTexture(tex, nullptr, src.pixels().data(), src.width() * 4);
        ++current_.textureUploads;
    }
    src.deviceVersion = src.version();
    return tex;
}

void SdlRenderDevice::beginFrame(Color clear) {
    current_ = {};
    updateViewport();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool bars = map_.offsetX > 0 || map_.offsetY > 0;
    // Without letterbox bars one clear in the stage colour does; otherwise the bars stay black.
    if (bars)
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    else
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_FRect stage{map_.offsetX, map_.offsetY, Stage::WIDTH * map_.scale,
                        Stage::HEIGHT * map_.scale};
        SDL_RenderFillRectF(renderer_, &stage);
    }
    clip_.reset();
    clippedAway_ = false;
}

void SdlRenderDevice::flush() {
    if (indices_.empty()) return;
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, toSdl(batchBlend_));
    else
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(batchBlend_));
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++current_.drawCalls;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderDevice::drawGeometry(const QuadDraw& q, SDL_Texture* tex) {
    if (tex != batchTexture_ || q.blend != batchBlend_) {
        flush();
        batchTexture_ = tex;
        batchBlend_ = q.blend;
    }
    float tw = q.texture ? float(q.texture->width()) : 1,
          th = q.texture ? float(q.texture->height()) : 1;
    float u0 = q.source.x / tw, v0 = q.source.y / th;
    float u1 = q.source.right() / tw, v1 = q.source.bottom() / th;
    SDL_Color c{q.color.r, q.color.g, q.color.b, q.color.a};
    const float xs[2] = {q.local.x, q.local.right()}, ys[2] = {q.local.y, q.local.bottom()};
    const float us[2] = {u0, u1}, vs[2] = {v0, v1};
    int base = static_cast<int>(vertices_.size());
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            Point p = q.transform.apply(xs[i], ys[j]);
            vertices_.push_back({{p.x * map_.scale + map_.offsetX, p.y * map_.scale + map_.offsetY},
                                 c,
                                 {us[i], vs[j]}});
        }
    for (int k : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + k);
    if (software_) flush();  // the software renderer gains nothing from batching geometry
}

void SdlRenderDevice::draw(const QuadDraw& q) {
    ++current_.quads;
    if (clippedAway_) return;
    SDL_Texture* tex = nullptr;
    if (q.texture) {
        tex = textureFor(*q.texture);
        if (!tex) return;
    }
    const Matrix& m = q.transform;
    bool plain = m.axisAligned() && m.a > 0 && m.d > 0;
    if (software_ && plain) {
        // The fast path: a plain copy (or fill), with colour and alpha modulation only when
        // they are not neutral, since they slow the software blitter down.
        flush();
        SDL_FRect dst{(m.a * q.local.x + m.tx) * map_.scale + map_.offsetX,
                      (m.d * q.local.y + m.ty) * map_.scale + map_.offsetY,
                      q.local.width * m.a * map_.scale, q.local.height * m.d * map_.scale};
        if (!tex) {
            SDL_SetRenderDrawBlendMode(renderer_, toSdl(q.blend));
            SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
            SDL_RenderFillRectF(renderer_, &dst);
        } else {
            SDL_Rect src{static_cast<int>(q.source.x), static_cast<int>(q.source.y),
                         static_cast<int>(q.source.width), static_cast<int>(q.source.height)};
            SDL_SetTextureBlendMode(tex, toSdl(q.blend));
            SDL_SetTextureColorMod(tex, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(tex, q.color.a);
            SDL_RenderCopyF(renderer_, tex, &src, &dst);
        }
        ++current_.drawCalls;
        return;
    }
    if (tex) {
        // Geometry carries its colour in the vertices; the texture's own modulation stays neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    drawGeometry(q, tex);
}

void SdlRenderDevice::applyClip() {
    clippedAway_ = false;
    if (!clip_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    float l = std::floor(clip_->x * map_.scale + map_.offsetX);
    float t = std::floor(clip_->y * map_.scale + map_.offsetY);
    float r = std::ceil(clip_->right() * map_.scale + map_.offsetX);
    float b = std::ceil(clip_->bottom() * map_.scale + map_.offsetY);
    if (r <= l || b <= t) {
        // SDL reads an empty clip rectangle as "no clipping": drop the draws instead.
        clippedAway_ = true;
        return;
    }
    SDL_Rect rect{int(l), int(t), int(r - l), int(b - t)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderDevice::setClip(std::optional<Rect> stageRect) {
    flush();
    clip_ = stageRect;
    applyClip();
}

void SdlRenderDevice::setRenderTarget(TextureSource* target) {
    flush();
    target_ = target;
    if (target) {
        SDL_SetRenderTarget(renderer_, textureFor(*target));
        map_ = {};
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        map_ = screen_;
    }
    applyClip();
}

void SdlRenderDevice::endFrame() {
    flush();
    SDL_RenderPresent(renderer_);
    last_ = current_;
}

std::vector<std::uint8_t> SdlRenderDevice::readPixels(int& width, int& height) {
    flush();
    SDL_Rect area{int(map_.offsetX), int(map_.offsetY), int(std::lround(Stage::WIDTH * map_.scale)),
                  int(std::lround(Stage::HEIGHT * map_.scale))};
    if (target_) area = {0, 0, target_->width(), target_->height()};
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(area.w) * area.h * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, raw.data(), area.w * 4);
    applyClip();
    if (rc != 0) {
        width = height = 0;
        return {};
    }
    width = target_ ? area.w : Stage::WIDTH;
    height = target_ ? area.h : Stage::HEIGHT;
    if (area.w == width && area.h == height) return raw;
    // A window of another size: sample the letterboxed stage back to stage points.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sx = std::min(area.w - 1, int(x * area.w / width));
            int sy = std::min(area.h - 1, int(y * area.h / height));
            std::memcpy(&out[(std::size_t(y) * width + x) * 4],
                        &raw[(std::size_t(sy) * area.w + sx) * 4], 4);
        }
    return out;
}

}  // namespace rt

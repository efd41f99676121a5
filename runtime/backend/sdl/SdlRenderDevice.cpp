/*
 * Draws stage-space quads through an SDL renderer and skips a frame that matches the one on show.
 * After beginFrame, draw and setClip only append to a call list; endFrame compares it with the
 * list last shown and either keeps the output or replays the list and presents it. Switching the
 * render target or reading pixels replays the list early, and later calls in that frame go
 * straight to SDL. map_ carries stage points to output pixels, and view_ is the visible part in
 * those pixels. Upright quads on the software renderer become fills and copies; the rest become
 * triangles, batched on other renderers.
 */
#include "runtime/backend/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/app/Stage.h"
#include "runtime/textures/TextureSource.h"

namespace rt {

namespace {
constexpr std::size_t RESERVED_CALLS = 2048;

SDL_BlendMode toSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        // Blend modes without a case of their own fall back to alpha blending.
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
    // Room for a busy frame from the start, so that recording frames allocates nothing.
    calls_.reserve(RESERVED_CALLS);
    // endFrame swaps the two lists, so both need the capacity.
    shownCalls_.reserve(RESERVED_CALLS);
    updateViewport();
}

SdlRenderDevice::~SdlRenderDevice() {
    releaseAll();
}

// Fits the stage into the output at one scale for both axes and centres it. Were the stage 480 x
// 800 and the output 1000 x 800, the scale would be min(2.08, 1) = 1 and offsetX (1000 - 480) / 2
// = 260, leaving bars left and right.
void SdlRenderDevice::updateViewport() {
    int w = Stage::WIDTH, h = Stage::HEIGHT;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    screen_.scale = std::min(w / float(Stage::WIDTH), h / float(Stage::HEIGHT));
    screen_.offsetX = std::floor((w - Stage::WIDTH * screen_.scale) / 2);
    screen_.offsetY = std::floor((h - Stage::HEIGHT * screen_.scale) / 2);
    screen_.width = float(w);
    screen_.height = float(h);
    // While a render target is bound, map_ describes that target; setRenderTarget(nullptr) brings
    // screen_ back.
    if (!target_) map_ = screen_;
}

// The handles in the sources are cleared along with the textures, so that textureFor creates new
// ones instead of using destroyed ones.
void SdlRenderDevice::releaseAll() {
    for (const TextureSource* src : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(src->deviceHandle));
        src->deviceHandle = nullptr;
        src->device = nullptr;
    }
    uploaded_.clear();
    // Keeps endFrame from taking the next recorded frame as already shown.
    stale_ = true;
}

void SdlRenderDevice::release(const TextureSource& src) {
    // A texture created by another device, or none at all, is not this device's to destroy.
    if (src.device != this) return;
    // Batched vertices may still wait to be drawn with this texture, so they go out before it is
    // destroyed.
    if (batchTexture_ == src.deviceHandle) flush();
    SDL_DestroyTexture(static_cast<SDL_Texture*>(src.deviceHandle));
    src.deviceHandle = nullptr;
    src.device = nullptr;
    std::erase(uploaded_, &src);
}

// Returns the SDL texture for a source, creating it on first use and uploading pixels when the
// version differs from the one last uploaded. Gives null when SDL cannot create the texture.
// Render targets are never uploaded to, since their content comes from drawing.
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
        // An SDL texture cannot change size, so a resized source gives up its old one and starts
        // over with a new one.
        if (w != src.width() || h != src.height()) {
            release(src);
            return textureFor(src);
        }
        // The pitch of width * 4 means tightly packed rows of four-byte pixels.
        SDL_UpdateTexture(tex, nullptr, src.pixels().data(), src.width() * 4);
        if (!keepsPixels_) src.releasePixels();
        ++current_.textureUploads;
    }
    src.deviceVersion = src.version();
    return tex;
}

// Textures are compared by the serial and version noted when the call was recorded, not by the
// pointer in the quad. New pixels in the same texture therefore make the frames differ.
bool SdlRenderDevice::Call::operator==(const Call& o) const {
    return kind == o.kind && texture == o.texture && textureVersion == o.textureVersion &&
           quad.source == o.quad.source && quad.local == o.quad.local &&
           quad.transform == o.quad.transform && quad.color == o.quad.color &&
           quad.blend == o.quad.blend && clip == o.clip;
}

void SdlRenderDevice::beginFrame(Color clear) {
    current_ = {};
    clear_ = clear;
    calls_.clear();
    recording_ = true;
}

// Draws the recorded list in order. With recording off, any draw or setClip that follows in this
// frame takes effect at once.
void SdlRenderDevice::replay() {
    recording_ = false;
    startDrawing(clear_);
    for (const Call& call : calls_) {
        if (call.kind == Call::Kind::Quad)
            drawNow(call.quad);
        else
            clipNow(call.kind == Call::Kind::Clip ? std::optional<Rect>(call.clip) : std::nullopt);
    }
}

void SdlRenderDevice::startDrawing(Color clear) {
    updateViewport();
    SDL_SetRenderTarget(renderer_, nullptr);
    // A clip left from the previous frame would cut off the stage fill below.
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
    applyClip();
}

// Sends the waiting triangles as one draw call. It has to run before anything that changes the
// clip, the target, the texture or the blend mode, or that draws by another route, as the batch
// would otherwise land in the wrong state or order.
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

// Gives the corners in output pixels, ordered top left, top right, bottom right, bottom left
// before the transform. Entries 0 and 2 are thus opposite corners, which is all the axis-aligned
// paths use. Texture coordinates are fractions: a source from x = 16 to 48 in a 64-wide texture
// gives u 0.25 to 0.75.
std::array<TexturedPoint, 4> SdlRenderDevice::corners(const QuadDraw& q) const {
    float tw = q.texture ? float(q.texture->width()) : 1,
          th = q.texture ? float(q.texture->height()) : 1;
    float u0 = q.source.x / tw, v0 = q.source.y / th;
    float u1 = q.source.right() / tw, v1 = q.source.bottom() / th;
    auto at = [&](float x, float y, float u, float v) {
        Point p = q.transform.apply(x, y);
        return TexturedPoint{p.x * map_.scale + map_.offsetX, p.y * map_.scale + map_.offsetY, u,
                             v};
    };
    const Rect& r = q.local;
    return {at(r.x, r.y, u0, v0), at(r.right(), r.y, u1, v0), at(r.right(), r.bottom(), u1, v1),
            at(r.x, r.bottom(), u0, v1)};
}

// Adds a convex polygon to the batch, starting a new batch when the texture or blend mode changes.
// A null texture means plain colour.
void SdlRenderDevice::drawPolygon(const QuadDraw& q, SDL_Texture* tex, const TexturedPoint* points,
                                  int n) {
    if (tex != batchTexture_ || q.blend != batchBlend_) {
        flush();
        batchTexture_ = tex;
        batchBlend_ = q.blend;
    }
    if (tex) {
        // Geometry carries its colour in the vertices; the texture's own modulation stays neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_Color c{q.color.r, q.color.g, q.color.b, q.color.a};
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i)
        vertices_.push_back({{points[i].x, points[i].y}, c, {points[i].u, points[i].v}});
    // A fan around the first point: four points give the triangles 0 1 2 and 0 2 3, shifted by
    // base to where this polygon's vertices begin.
    for (int i = 1; i + 1 < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    if (software_) flush();  // the software renderer gains nothing from batching geometry
}

void SdlRenderDevice::fill(const QuadDraw& q, const SDL_FRect& dst) {
    // Earlier batched quads must reach the output first to stay beneath this one.
    flush();
    SDL_SetRenderDrawBlendMode(renderer_, toSdl(q.blend));
    SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
    SDL_RenderFillRectF(renderer_, &dst);
    ++current_.drawCalls;
}

// Copies a texel rectangle between two opposite corners. Corners in reverse order mean mirroring:
// first (100, 20) and last (60, 50) give a 40 x 30 destination at (60, 20), flipped horizontally,
// because the size itself must stay positive.
void SdlRenderDevice::copy(const QuadDraw& q, SDL_Texture* tex, const SDL_Rect& src, Point first,
                           Point last) {
    flush();
    SDL_FRect dst{std::min(first.x, last.x), std::min(first.y, last.y), std::abs(last.x - first.x),
                  std::abs(last.y - first.y)};
    int flip =
        (last.x < first.x ? SDL_FLIP_HORIZONTAL : 0) | (last.y < first.y ? SDL_FLIP_VERTICAL : 0);
    // Colour and alpha modulation only when they are not neutral: they slow the blitter down.
    SDL_SetTextureBlendMode(tex, toSdl(q.blend));
    SDL_SetTextureColorMod(tex, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(tex, q.color.a);
    // Mirrored geometry is snapped a texel off by SDL's software renderer; its flipped copy is not.
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    ++current_.drawCalls;
}

// Handles quads that reach past the output or target by cutting them to view_ before SDL sees
// them.
void SdlRenderDevice::drawCut(const QuadDraw& q, SDL_Texture* tex,
                              const std::array<TexturedPoint, 4>& at) {
    if (software_ && !tex && q.transform.axisAligned()) {
        // An upright solid rectangle stays one fill.
        float l = std::min(at[0].x, at[2].x), t = std::min(at[0].y, at[2].y);
        Rect part =
            Rect{l, t, std::abs(at[2].x - at[0].x), std::abs(at[2].y - at[0].y)}.intersection(
                view_);
        if (!part.empty()) fill(q, {part.x, part.y, part.width, part.height});
        return;
    }
    if (software_ && tex && q.transform.axisAligned()) {
        drawTexelCut(q, tex, at);
        return;
    }
    // Whatever is left is cut as a polygon, with texture coordinates to match; a count of 0 means
    // none of it is visible.
    ClippedPolygon part = clipQuad(at, view_);
    if (part.count > 0) drawPolygon(q, tex, part.points.data(), part.count);
}

void SdlRenderDevice::drawTexelCut(const QuadDraw& q, SDL_Texture* tex,
                                   const std::array<TexturedPoint, 4>& at) {
    // SDL's software renderer copies whole texels only, so an upright texture is cut on its
    // texel grid rather than exactly at the view.
    const TexturedPoint &a = at[0], &c = at[2];
    // Finds which fraction of the quad lies in view along one axis and has texelSpans divide it
    // into pieces. A quad from -50 to 150 seen through 0 to 100 is visible from 0.25 to 0.75. A
    // mirrored quad yields the two fractions in reverse, hence the swap. step is the number of
    // output pixels per texel, and the closing 4 is the size of the arrays below.
    auto spans = [](float p0, float p1, float lo, float hi, float texels, float limit,
                    TexelSpan* out) {
        float t0 = (lo - p0) / (p1 - p0), t1 = (hi - p0) / (p1 - p0);
        if (t0 > t1) std::swap(t0, t1);
        float step = std::abs(p1 - p0) / texels;
        return texelSpans(std::max(0.0f, t0), std::min(1.0f, t1), texels, step, limit, out, 4);
    };
    TexelSpan xs[4], ys[4];
    int nx =
        spans(a.x, c.x, view_.x, view_.right(), std::max(1.0f, q.source.width), map_.width / 2, xs);
    int ny = spans(a.y, c.y, view_.y, view_.bottom(), std::max(1.0f, q.source.height),
                   map_.height / 2, ys);
    float tw = float(q.texture->width()), th = float(q.texture->height());
    // Turns a fraction along the quad back into a whole texel: halfway between u 0.25 and 0.75 of
    // a 64-wide texture is texel 32.
    auto texel = [](float from, float to, float t, float size) {
        return static_cast<int>(std::lround((from + (to - from) * t) * size));
    };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // The draw fractions place the piece on the output while the sample fractions choose
            // its texels. Each pairing of a horizontal and a vertical span becomes one copy.
            const TexelSpan &sx = xs[i], &sy = ys[j];
            float x0 = a.x + (c.x - a.x) * sx.drawFrom, x1 = a.x + (c.x - a.x) * sx.drawTo;
            float y0 = a.y + (c.y - a.y) * sy.drawFrom, y1 = a.y + (c.y - a.y) * sy.drawTo;
            int u0 = texel(a.u, c.u, sx.sampleFrom, tw), u1 = texel(a.u, c.u, sx.sampleTo, tw);
            int v0 = texel(a.v, c.v, sy.sampleFrom, th), v1 = texel(a.v, c.v, sy.sampleTo, th);
            copy(q, tex, {u0, v0, u1 - u0, v1 - v0}, {x0, y0}, {x1, y1});
        }
}

void SdlRenderDevice::draw(const QuadDraw& q) {
    if (!recording_) {
        drawNow(q);
        return;
    }
    Call call;
    call.quad = q;
    if (q.texture) {
        // Noted now, so that the comparison in endFrame sees the texture as it was when the call
        // was made.
        call.texture = q.texture->serial();
        call.textureVersion = q.texture->version();
    }
    calls_.push_back(call);
}

// Chooses the route for one quad: cut if it crosses the edge, fill or copy if the software
// renderer can do it upright, otherwise triangles.
void SdlRenderDevice::drawNow(const QuadDraw& q) {
    // Counted before anything is dropped, which matches how endFrame counts the quads of a
    // repeated frame.
    ++current_.quads;
    if (clippedAway_) return;
    SDL_Texture* tex = nullptr;
    if (q.texture) {
        tex = textureFor(*q.texture);
        if (!tex) return;
    }
    std::array<TexturedPoint, 4> at = corners(q);
    // Tested against the whole output or target, not the clip; SDL's own clip rectangle trims
    // quads that pass this test.
    bool inside = std::all_of(at.begin(), at.end(), [this](const TexturedPoint& p) {
        return p.x >= 0 && p.y >= 0 && p.x <= map_.width && p.y <= map_.height;
    });
    if (!inside) {
        drawCut(q, tex, at);
        return;
    }
    if (software_ && q.transform.axisAligned()) {
        // The fast path: a plain (or mirrored) copy, or a fill.
        if (tex) {
            SDL_Rect src{static_cast<int>(q.source.x), static_cast<int>(q.source.y),
                         static_cast<int>(q.source.width), static_cast<int>(q.source.height)};
            copy(q, tex, src, {at[0].x, at[0].y}, {at[2].x, at[2].y});
        } else {
            fill(q, {std::min(at[0].x, at[2].x), std::min(at[0].y, at[2].y),
                     std::abs(at[2].x - at[0].x), std::abs(at[2].y - at[0].y)});
        }
        return;
    }
    drawPolygon(q, tex, at.data(), 4);
}

// Recomputes view_ and SDL's clip rectangle from clip_ and map_, so it has to run after either of
// them changes.
void SdlRenderDevice::applyClip() {
    clippedAway_ = false;
    view_ = {0, 0, map_.width, map_.height};
    // Nothing is drawn outside the stage, whatever reaches past it: letterbox bars stay bare.
    const Rect stage{0, 0, float(Stage::WIDTH), float(Stage::HEIGHT)};
    const Rect area = clip_ ? clip_->intersection(stage) : stage;
    // Edges are rounded outwards so that partly covered pixels stay visible. At scale 1.5 with no
    // offset, a clip from x = 10.3 to 15.3 maps to 15.45 and 22.95 and becomes 15 to 23.
    float l = std::floor(area.x * map_.scale + map_.offsetX);
    float t = std::floor(area.y * map_.scale + map_.offsetY);
    float r = std::ceil(area.right() * map_.scale + map_.offsetX);
    float b = std::ceil(area.bottom() * map_.scale + map_.offsetY);
    // Kept within the output, so that a far-reaching clip still fits SDL's integer rectangle.
    view_ = view_.intersection({l, t, r - l, b - t});
    if (view_.empty()) {
        // SDL reads an empty clip rectangle as "no clipping": drop the draws instead.
        clippedAway_ = true;
        return;
    }
    SDL_Rect rect{int(view_.x), int(view_.y), int(view_.width), int(view_.height)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderDevice::setClip(std::optional<Rect> stageRect) {
    if (!recording_) {
        clipNow(stageRect);
        return;
    }
    Call call;
    call.kind = stageRect ? Call::Kind::Clip : Call::Kind::NoClip;
    call.clip = stageRect.value_or(Rect{});
    calls_.push_back(call);
}

// The flush comes first because waiting triangles belong to the old clip.
void SdlRenderDevice::clipNow(std::optional<Rect> stageRect) {
    flush();
    clip_ = stageRect;
    applyClip();
}

// Brings the output up to date in mid-frame, for callers that need the pixels or the target now.
// Does nothing if the list has already been replayed.
void SdlRenderDevice::drawRecorded() {
    if (!recording_) return;
    // What follows goes straight to the output, so this frame cannot be compared with the next.
    replay();
    interrupted_ = true;
}

// Redirects drawing into a texture, cleared to transparent, or back to the output when target is
// null. Recorded and batched work is finished first, since it belongs to the previous target.
void SdlRenderDevice::setRenderTarget(TextureSource* target) {
    drawRecorded();
    flush();
    target_ = target;
    if (target) {
        SDL_SetRenderTarget(renderer_, textureFor(*target));
        // Inside a target, one stage point is one pixel and there are no bars.
        map_ = {1, 0, 0, float(target->width()), float(target->height())};
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        map_ = screen_;
    }
    // The clip in force carries over, but its pixel rectangle depends on the new map_.
    applyClip();
}

void SdlRenderDevice::endFrame() {
    if (recording_) {
        if (!stale_ && clear_ == shownClear_ && calls_ == shownCalls_) {
            // Nothing changed: the output keeps the frame it shows.
            recording_ = false;
            last_ = {};
            // No drawing took place, so the quads are counted from the list; the draw call and
            // upload counts stay at their reset values.
            last_.quads =
                static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) {
                    return c.kind == Call::Kind::Quad;
                }));
            last_.repeated = true;
            return;
        }
        replay();
    }
    flush();
    SDL_RenderPresent(renderer_);
    last_ = current_;
    // The drawn list becomes the one to compare with, and the old one is reused for recording
    // after beginFrame clears it.
    shownCalls_.swap(calls_);
    shownClear_ = clear_;
    // A frame replayed early holds draws missing from its list, so the next frame is drawn
    // whatever its calls are.
    stale_ = interrupted_;
    interrupted_ = false;
}

// Returns tightly packed RGBA rows, of the bound target at its own size or else of the stage at
// one pixel per stage point, without the bars. On failure both sizes are 0 and the result is
// empty.
std::vector<std::uint8_t> SdlRenderDevice::readPixels(int& width, int& height) {
    drawRecorded();
    flush();
    SDL_Rect area{int(map_.offsetX), int(map_.offsetY), int(std::lround(Stage::WIDTH * map_.scale)),
                  int(std::lround(Stage::HEIGHT * map_.scale))};
    if (target_) area = {0, 0, target_->width(), target_->height()};
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(area.w) * area.h * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, raw.data(), area.w * 4);
    // Puts back the clip that was lifted for the read, so that later draws are still cut.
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
            // Takes the nearest pixel towards the top left: with 720 pixels for 480 points, x =
            // 100 reads column 150. The min keeps the index inside the row.
            int sx = std::min(area.w - 1, int(x * area.w / width));
            int sy = std::min(area.h - 1, int(y * area.h / height));
            std::memcpy(&out[(std::size_t(y) * width + x) * 4],
                        &raw[(std::size_t(sy) * area.w + sx) * 4], 4);
        }
    return out;
}

}  // namespace rt

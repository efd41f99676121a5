#pragma once

#include <SDL.h>

#include <vector>

#include "runtime/render/RenderDevice.h"

namespace rt {

// RenderDevice on SDL_Renderer. Axis-aligned untinted quads go through SDL_RenderCopyF (the
// software renderer's fast path); rotated, tinted or faded ones through SDL_RenderGeometry.
// The stage is mapped into the output with letterboxing.
class SdlRenderDevice : public RenderDevice {
  public:
    // A device drawing with renderer (not owned).
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;

    void beginFrame(Color clear) override;
    void draw(const QuadDraw& quad) override;
    void setClip(std::optional<Rect> stageRect) override;
    void setRenderTarget(TextureSource* target) override;
    void endFrame() override;
    std::vector<std::uint8_t> readPixels(int& width, int& height) override;
    void release(const TextureSource& texture) override;
    FrameStats lastFrameStats() const override { return last_; }

    // Recomputes the stage -> output mapping from the renderer's output size.
    void updateViewport();
    // Drops every GPU texture (after a lost context they are uploaded again on use).
    void releaseAll();
    // The renderer.
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    SDL_Texture* textureFor(const TextureSource& src);
    SDL_Renderer* renderer_;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    FrameStats current_, last_;
    std::vector<const TextureSource*> uploaded_;
    TextureSource* target_ = nullptr;
    std::optional<Rect> clip_;
};

}  // namespace rt

#pragma once

#include <set>
#include <vector>

#include "runtime/render/RenderDevice.h"

namespace rt {

// A device that draws nothing and records what it was asked to draw: every quad of the last
// finished frame with the clip in force, and one draw call per run of quads that share texture,
// blend mode and clip (what a batching renderer would issue). For tests that need no pixels.
class NullRenderDevice : public RenderDevice {
  public:
    // One recorded quad.
    struct Recorded {
        QuadDraw quad;
        std::optional<Rect> clip;
        const TextureSource* target = nullptr;  // the render target, null for the frame
    };

    NullRenderDevice() = default;
    // Textures it saw forget it.
    ~NullRenderDevice() override;
    NullRenderDevice(const NullRenderDevice&) = delete;
    NullRenderDevice& operator=(const NullRenderDevice&) = delete;

    void beginFrame(Color clear) override;
    void draw(const QuadDraw& quad) override;
    void setClip(std::optional<Rect> stageRect) override;
    void setRenderTarget(TextureSource* target) override;
    void endFrame() override;
    // No pixels: always empty.
    std::vector<std::uint8_t> readPixels(int& width, int& height) override;
    void release(const TextureSource& texture) override;
    float pixelScale() const override { return 1; }
    std::string driverName() const override { return "null"; }
    FrameStats lastFrameStats() const override { return last_; }

    // The quads of the last finished frame, in drawing order.
    const std::vector<Recorded>& quads() const { return lastQuads_; }
    // The colour the last finished frame was cleared to.
    Color clearColor() const { return lastClear_; }
    // Frames finished so far.
    int frames() const { return frames_; }

  private:
    std::set<const TextureSource*> uploaded_;
    std::vector<Recorded> quads_, lastQuads_;
    std::optional<Rect> clip_;
    TextureSource* target_ = nullptr;
    Color clear_, lastClear_;
    FrameStats stats_, last_;
    int frames_ = 0;
};

}  // namespace rt

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/render/BlendMode.h"
#include "runtime/render/Color.h"
#include "runtime/render/Matrix.h"
#include "runtime/render/Rect.h"

namespace rt {

class TextureSource;

// One quad to draw: a texture region (or a solid colour when texture is null) of size
// width x height in local points, placed on the stage by transform, tinted and faded by color.
struct QuadDraw {
    const TextureSource* texture = nullptr;  // null: a solid quad in color
    Rect source;                             // region of the texture in texels
    Rect local;                              // where the region lies in local points
    Matrix transform;                        // local points to stage points
    Color color;                             // tint (white = none); color.a is the final alpha
    BlendMode blend = BlendMode::Normal;
};

// Counters of one frame, for benchmarks and diagnostics.
struct FrameStats {
    int quads = 0;           // quads submitted
    int drawCalls = 0;       // calls issued to the underlying renderer
    int textureUploads = 0;  // textures (re)uploaded this frame
    bool repeated = false;   // the frame repeated the one shown and was not drawn again
};

// What the display tree needs of a graphics backend. Coordinates are stage points; the device
// maps the stage into its output (letterboxing a window, 1:1 headless).
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // Starts a frame cleared to color.
    virtual void beginFrame(Color clear) = 0;
    // Draws one quad.
    virtual void draw(const QuadDraw& quad) = 0;
    // Restricts drawing to a stage rectangle; nullopt removes the restriction.
    virtual void setClip(std::optional<Rect> stageRect) = 0;
    // Redirects drawing into target (must be a render-target source); null returns to the frame.
    virtual void setRenderTarget(TextureSource* target) = 0;
    // Shows the frame. A device may leave the output as it is when the frame asked for exactly
    // what the last one did.
    virtual void endFrame() = 0;
    // The next frame is drawn in full even if it repeats the last one: the output was damaged,
    // or is about to be read.
    virtual void invalidate() {}
    // The frame as stage-sized RGBA rows (width x height x 4 bytes), or empty on failure.
    virtual std::vector<std::uint8_t> readPixels(int& width, int& height) = 0;
    // Forgets the GPU copy of a texture that is going away.
    virtual void release(const TextureSource& texture) = 0;
    // Output pixels per stage point (1 headless; more on a large or high-density window).
    virtual float pixelScale() const = 0;
    // The driver's description ("software", "opengl", ...).
    virtual std::string driverName() const = 0;
    // Counters of the last finished frame.
    virtual FrameStats lastFrameStats() const = 0;
};

}  // namespace rt

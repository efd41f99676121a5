#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/render/PolygonClip.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/TexelSpan.h"

namespace rt {

// RenderDevice on SDL_Renderer. On the software renderer upright quads (mirrored too) are copies
// or fills, rotated ones SDL_RenderGeometry; on a GPU renderer everything is batched geometry.
// The stage is mapped into the output with letterboxing. A quad reaching past the output is cut
// to its visible part first: SDL's software renderer scales such copies through a surface the
// size of the whole quad and its triangle rasteriser overflows on far-away corners.
// A frame is recorded first and drawn at its end, unless it repeats the frame on screen call
// for call (same quads, same texture contents, same clips): a still screen costs no drawing.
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
    void invalidate() override { stale_ = true; }
    void release(const TextureSource& texture) override;
    std::string driverName() const override { return driver_; }
    float pixelScale() const override { return screen_.scale; }
    FrameStats lastFrameStats() const override { return last_; }

    // Recomputes the stage -> output mapping from the renderer's output size.
    void updateViewport();
    // A stage point to output pixels.
    Point stageToOutput(float x, float y) const {
        return {x * screen_.scale + screen_.offsetX, y * screen_.scale + screen_.offsetY};
    }
    // An output pixel to stage points.
    Point outputToStage(float px, float py) const {
        return {(px - screen_.offsetX) / screen_.scale, (py - screen_.offsetY) / screen_.scale};
    }
    // Whether sources keep their pixels after an upload (by default they do); a window lets
    // the pixels of pictures read from files go, since the renderer holds its own copy.
    void setKeepsPixels(bool keep) { keepsPixels_ = keep; }
    // Drops every GPU texture (after a lost context they are uploaded again on use).
    void releaseAll();
    // The renderer.
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    // Stage points -> output pixels, and the size of the output drawn into.
    struct Mapping {
        float scale = 1, offsetX = 0, offsetY = 0;
        float width = 0, height = 0;
    };
    // One call of a recorded frame.
    struct Call {
        enum class Kind : std::uint8_t { Quad, Clip, NoClip };
        Kind kind = Kind::Quad;
        QuadDraw quad;
        std::uint64_t texture = 0;  // serial of the quad's texture, 0 for a solid quad
        std::uint32_t textureVersion = 0;
        Rect clip;
        bool operator==(const Call& o) const;
    };
    // Draws the frame recorded so far, and every later call of it at once.
    void replay();
    // Draws the recorded part of a frame that must reach the output before its end.
    void drawRecorded();
    void startDrawing(Color clear);
    void drawNow(const QuadDraw& quad);
    void clipNow(std::optional<Rect> stageRect);
    SDL_Texture* textureFor(const TextureSource& src);
    void flush();
    void applyClip();
    // The quad's corners in output pixels, in order around it, with texture coordinates.
    std::array<TexturedPoint, 4> corners(const QuadDraw& quad) const;
    // Draws a convex polygon as a triangle fan.
    void drawPolygon(const QuadDraw& quad, SDL_Texture* tex, const TexturedPoint* points, int n);
    // Draws the visible part of an upright textured quad reaching past the software output.
    void drawTexelCut(const QuadDraw& quad, SDL_Texture* tex,
                      const std::array<TexturedPoint, 4>& at);
    // Copies a texture region (software renderer) so that its first corner lands on first and
    // the opposite one on last, mirrored when last lies left of or above first.
    void copy(const QuadDraw& quad, SDL_Texture* tex, const SDL_Rect& src, Point first, Point last);
    // Fills an output rectangle in the quad's colour.
    void fill(const QuadDraw& quad, const SDL_FRect& dst);
    // Draws the part of a quad reaching past the output that lies inside the view.
    void drawCut(const QuadDraw& quad, SDL_Texture* tex, const std::array<TexturedPoint, 4>& at);
    SDL_Renderer* renderer_;
    bool software_;
    std::string driver_;
    Mapping screen_, map_;
    FrameStats current_, last_;
    std::vector<const TextureSource*> uploaded_;
    TextureSource* target_ = nullptr;
    std::optional<Rect> clip_;
    Rect view_;  // the output pixels drawing may reach: the output within the clip
    bool clippedAway_ = false;
    bool keepsPixels_ = true;
    // The frame being recorded, and the one the output shows.
    std::vector<Call> calls_, shownCalls_;
    Color clear_, shownClear_;
    bool recording_ = false;
    bool stale_ = true;         // the output must be drawn anew
    bool interrupted_ = false;  // part of this frame went straight to the output
    // The pending batch of the GPU path: triangles sharing one texture and blend mode.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
};

}  // namespace rt

#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/input/TouchProcessor.h"
#include "runtime/render/Color.h"

namespace rt {

class AlertDialog;
class Runtime;

// The root of the display tree: 480 x 800 logical points. It dispatches ENTER_FRAME to every
// object on it that listens, key events, ACTIVATE / DEACTIVATE, and routes touches. Above the
// game's tree lies the overlay, where the runtime puts text inputs and alert dialogs.
class Stage : public Sprite {
  public:
    // Logical size.
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 800;

    // The stage of an application with these services.
    explicit Stage(Runtime& runtime);
    ~Stage() override;

    // The services of the application the stage belongs to.
    Runtime& runtime() { return runtime_; }
    // The alert dialog showing on the overlay, or null; set by AlertDialog.
    AlertDialog* dialog() const { return dialog_; }
    void setDialog(AlertDialog* dialog) { dialog_ = dialog; }

    // Stage width and height in points.
    float stageWidth() const { return WIDTH; }
    float stageHeight() const { return HEIGHT; }
    // Colour behind everything.
    Color color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = Color::fromRgb(rgb); }
    // The layer above the tree (text inputs, dialogs, logo).
    Sprite& overlay() { return *overlay_; }
    // Touch routing.
    TouchProcessor& touches() { return touches_; }
    // Dispatches ENTER_FRAME (with elapsed ms readable through lastFrameMs) down the tree.
    void broadcastEnterFrame(Millis elapsedMs);
    // Elapsed ms of the frame being dispatched.
    Millis lastFrameMs() const { return lastFrameMs_; }
    // Hit test over the overlay first, then the tree, at a stage point.
    DisplayObject* hitTestStage(Point p);
    // Draws tree and overlay.
    void renderAll(RenderContext& ctx);
    // Every object below root (inclusive) in drawing order.
    static void collect(DisplayObject* root, std::vector<DisplayObject*>& out);

    const char* typeName() const override { return "Stage"; }

  private:
    Runtime& runtime_;
    AlertDialog* dialog_ = nullptr;
    std::unique_ptr<Sprite> overlay_;
    TouchProcessor touches_;
    Color color_ = Color::fromRgb(0x000000);
    Millis lastFrameMs_ = 0;
    void collectListeners(DisplayObject* root);
    std::vector<std::pair<DisplayObject*, std::shared_ptr<const bool>>> frameList_;
    std::uint64_t frameListGeneration_ = ~std::uint64_t{0};
};

}  // namespace rt

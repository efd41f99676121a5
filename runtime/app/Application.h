#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/anim/Clock.h"
#include "runtime/app/AppConfig.h"
#include "runtime/app/Stage.h"
#include "runtime/render/RenderDevice.h"

namespace rt {

class Backend;
class RenderContext;

// Owns the window (or the headless surface), the render device, the stage and the frame loop.
// A frame: poll input -> advance clock and scheduler -> ENTER_FRAME -> services poll -> draw.
class Application {
  public:
    // Opens the window or headless surface; throws std::runtime_error when SDL fails.
    explicit Application(AppConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application (null before construction / after destruction).
    static Application* current();

    // The stage.
    Stage& stage() { return *stage_; }
    // The device drawing the stage.
    RenderDevice& device();
    // The platform layer.
    Backend& backend() { return *backend_; }
    // The configuration it was started with.
    const AppConfig& config() const { return config_; }

    // Runs the window loop until quit() or the window closes; returns the exit code.
    int run();
    // Asks the loop to end with code.
    void quit(int code = 0);
    // Runs one frame of elapsedMs: advances the virtual clock (headless) or uses real time.
    void step(Millis elapsedMs);
    // Draws the current state into the device now.
    void render();
    // Writes the current frame as a 480 x 800 PNG; false on failure.
    bool saveFrame(const std::string& path);

    // Stops or restarts drawing (input and time go on).
    void setRenderingEnabled(bool on) { rendering_ = on; }
    bool renderingEnabled() const { return rendering_; }
    // Losing / regaining focus: touches end, DEACTIVATE / ACTIVATE go to the stage. Stopping
    // the drawing is the listener's choice (setRenderingEnabled).
    void deactivate();
    void activate();
    // True while active.
    bool active() const { return active_; }
    // Called on every frame after the scheduler, before drawing (the game's per-frame hooks).
    void setFrameHook(std::function<void(Millis)> hook) { frameHook_ = std::move(hook); }

    // Feeds a key press through the stage (Escape = Back); used by the loop and the runner.
    void pressKey(const std::string& name);

  private:
    AppConfig config_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<RenderContext> context_;
    std::function<void(Millis)> frameHook_;
    bool rendering_ = true;
    bool active_ = true;
    bool quit_ = false;
    int exitCode_ = 0;
    Millis lastFrame_ = 0;
};

}  // namespace rt

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/anim/Clock.h"
#include "runtime/app/AppConfig.h"
#include "runtime/app/Backend.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/Stage.h"
#include "runtime/render/RenderDevice.h"

namespace rt {

class RenderContext;

// Owns the backend it is given, the runtime's services, the stage and the frame loop.
// A frame: poll input -> advance the scheduler -> ENTER_FRAME -> services poll -> draw.
class Application {
  public:
    // An application on backend (made by the program's entry point for its platform).
    explicit Application(std::unique_ptr<Backend> backend, AppConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The services: time, audio, HTTP, storage, random, fonts, clipboard...
    Runtime& runtime() { return *runtime_; }
    // The stage.
    Stage& stage() { return *stage_; }
    // The device drawing the stage.
    RenderDevice& device() { return backend_->device(); }
    // The platform layer.
    Backend& backend() { return *backend_; }
    // The configuration it was started with.
    const AppConfig& config() const { return config_; }

    // Runs the window loop until quit() or the window closes; returns the exit code.
    int run();
    // The same loop for ms of real time (or until quit): a script played in a window.
    void runFor(Millis ms);
    // Asks the loop to end with code.
    void quit(int code = 0);
    // True once quit() was asked for.
    bool quitting() const { return quit_; }
    // Runs one frame of elapsedMs of game time.
    void step(Millis elapsedMs);
    // Runs one frame after realMs of real time: game time advances by at most MAX_FRAME_MS, so
    // tweens do not jump to their ends after a stall; the clock's counter keeps the rest.
    void frame(Millis realMs);
    static constexpr Millis MAX_FRAME_MS = 250;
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
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<RenderContext> context_;
    std::function<void(Millis)> frameHook_;
    bool rendering_ = true;
    bool active_ = true;
    bool quit_ = false;
    int exitCode_ = 0;
    // Frames on the clock until quit, or until limit ms have passed when limit >= 0.
    void loop(Millis limit);
};

}  // namespace rt

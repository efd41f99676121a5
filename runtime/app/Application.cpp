/*
 * Ties the backend, the services, the stage and the render context together and turns passing time
 * into frames. run and runFor share loop, which hands measured real time to frame in a window, or
 * calls step with a fixed slice when headless. frame caps the time and passes it to step, which
 * does one frame's work in a set order. The backend's pump gets the application itself, so input
 * reaches the stage before that frame's time moves.
 */
#include "runtime/app/Application.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "runtime/display/RenderContext.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/system/Bitmap.h"
#include "runtime/system/ImageCodec.h"
#include "runtime/ui/AlertDialog.h"

namespace rt {

namespace {

Millis realMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Application::Application(std::unique_ptr<Backend> backend, AppConfig config)
    : config_(std::move(config)), backend_(std::move(backend)) {
    if (!backend_) throw std::invalid_argument("an application needs a backend");
    runtime_ = std::make_unique<Runtime>(*backend_, config_);
    stage_ = std::make_unique<Stage>(*runtime_);
    context_ = std::make_unique<RenderContext>(backend_->device(), runtime_->text());
}

// Takes things down from user to used: pending scheduler calls first, then the stage and the
// render context, then the runtime they were built on, and last the backend that the runtime
// refers to.
Application::~Application() {
    runtime_->scheduler().clear();
    stage_.reset();
    context_.reset();
    runtime_.reset();
    backend_.reset();
}

void Application::quit(int code) {
    quit_ = true;
    exitCode_ = code;
}

void Application::step(Millis elapsedMs) {
    elapsedMs = std::max<Millis>(0, elapsedMs);
    backend_->pumpEvents(*this);
    runtime_->scheduler().advance(elapsedMs);
    stage_->broadcastEnterFrame(elapsedMs);
    runtime_->poll();
    if (frameHook_) frameHook_(elapsedMs);
    if (rendering_) render();
}

void Application::render() {
    RenderDevice& dev = backend_->device();
    dev.beginFrame(stage_->color());
    stage_->renderAll(*context_);
    dev.endFrame();
}

// A stall of 1000 ms gives a step of 250 ms, and the other 750 ms go to the clock through
// addStall.
void Application::frame(Millis realMs) {
    realMs = std::max<Millis>(0, realMs);
    const Millis elapsed = std::min(realMs, MAX_FRAME_MS);
    runtime_->clock().addStall(realMs - elapsed);
    step(elapsed);
}

// Forgets an earlier quit. runFor does not, so after a quit it returns without running a frame.
int Application::run() {
    quit_ = false;
    loop(-1);
    return exitCode_;
}

void Application::runFor(Millis ms) {
    loop(std::max<Millis>(0, ms));
}

void Application::loop(Millis limit) {
    Millis lastFrame = realMillis();
    // With limit -1 this end lies in the past, but the loop tests limit < 0 first and never
    // compares against it.
    const Millis end = lastFrame + limit;
    while (!quit_ && (limit < 0 || realMillis() < end)) {
        const Millis now = realMillis();
        const Millis elapsed = now - lastFrame;
        lastFrame = now;
        if (config_.headless) {
            step(1000 / std::max(1, config_.fps));
        } else {
            frame(elapsed);
        }
        backend_->waitFrame(config_.fps);
    }
}

bool Application::saveFrame(const std::string& path) {
    // Drawn in full: a repeated frame would leave what the output holds, unread-back in a window.
    backend_->device().invalidate();
    // With drawing switched off nothing is redrawn, and the pixels are whatever the device gives
    // back.
    if (rendering_) render();
    Bitmap frame;
    frame.rgba = backend_->device().readPixels(frame.width, frame.height);
    if (frame.rgba.empty()) return false;
    const auto png = ImageCodec::encodePng(frame);
    if (!png) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png->data(), static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(out.flush());
}

void Application::deactivate() {
    if (!active_) return;
    // Set before the event goes out, so a listener that calls deactivate again returns at once.
    active_ = false;
    stage_->touches().cancelAll();
    stage_->dispatchEventWith(Event::DEACTIVATE);
}

void Application::activate() {
    if (active_) return;
    active_ = true;
    stage_->dispatchEventWith(Event::ACTIVATE);
}

void Application::pressKey(const std::string& name) {
    Key key = keyFromName(name);
    // A dialog is modal: the back key answers it and goes no further.
    if (key == Key::Back && stage_->dialog()) {
        stage_->dialog()->cancel();
        return;
    }
    KeyboardEvent down(KeyboardEvent::KEY_DOWN, key, name);
    stage_->dispatchEvent(down);
    KeyboardEvent up(KeyboardEvent::KEY_UP, key, name);
    stage_->dispatchEvent(up);
}

}  // namespace rt

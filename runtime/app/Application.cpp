#include "runtime/app/Application.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "runtime/anim/Scheduler.h"
#include "runtime/app/StrictMode.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/display/RenderContext.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/system/Services.h"
#include "runtime/ui/AlertDialog.h"

namespace rt {

namespace {
Application* running = nullptr;
// Longest step the window loop takes after a stall, so tweens do not jump to their ends.
constexpr Millis MAX_FRAME_MS = 250;
}  // namespace

Application::Application(AppConfig config) : config_(std::move(config)) {
    if (running) throw std::runtime_error("only one Application may exist at a time");
    StrictMode::setEnabled(config_.strict);
    if (config_.headless) {
        // A headless run starts at 0 ms whatever real time passed before it, so that the same
        // script gives the same run.
        Clock::shared().setVirtual(true);
        Clock::shared().reset();
    }
    backend_ = std::make_unique<SdlBackend>(config_);
    stage_ = std::make_unique<Stage>();
    context_ = std::make_unique<RenderContext>(backend_->device());
    running = this;
}

Application::~Application() {
    running = nullptr;
    Scheduler::shared().clear();
    stage_.reset();
    context_.reset();
    backend_.reset();
}

Application* Application::current() {
    return running;
}

RenderDevice& Application::device() {
    return backend_->device();
}

void Application::quit(int code) {
    quit_ = true;
    exitCode_ = code;
}

void Application::step(Millis elapsedMs) {
    elapsedMs = std::max<Millis>(0, elapsedMs);
    if (Clock::shared().isVirtual()) Clock::shared().advance(elapsedMs);
    backend_->pumpEvents(*this);
    Scheduler::shared().advance(elapsedMs);
    stage_->broadcastEnterFrame(elapsedMs);
    Services::poll();
    if (frameHook_) frameHook_(elapsedMs);
    if (rendering_) render();
}

void Application::render() {
    RenderDevice& dev = backend_->device();
    dev.beginFrame(stage_->color());
    stage_->renderAll(*context_);
    dev.endFrame();
}

int Application::run() {
    quit_ = false;
    lastFrame_ = Clock::shared().now();
    while (!quit_) {
        Millis now = Clock::shared().now();
        Millis elapsed = std::min(now - lastFrame_, MAX_FRAME_MS);
        lastFrame_ = now;
        step(Clock::shared().isVirtual() ? 1000 / std::max(1, config_.fps) : elapsed);
        backend_->waitFrame(config_.fps);
    }
    return exitCode_;
}

bool Application::saveFrame(const std::string& path) {
    if (rendering_) render();
    int w = 0, h = 0;
    std::vector<std::uint8_t> px = backend_->device().readPixels(w, h);
    if (px.empty()) return false;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void Application::deactivate() {
    if (!active_) return;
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
    if (key == Key::Back && AlertDialog::current()) {
        AlertDialog::current()->cancel();
        return;
    }
    KeyboardEvent down(KeyboardEvent::KEY_DOWN, key, name);
    stage_->dispatchEvent(down);
    KeyboardEvent up(KeyboardEvent::KEY_UP, key, name);
    stage_->dispatchEvent(up);
}

}  // namespace rt

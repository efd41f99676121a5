#pragma once

#include <SDL.h>

#include <memory>

#include "runtime/app/AppConfig.h"
#include "runtime/app/Backend.h"
#include "runtime/backend/sdl/SdlRenderDevice.h"

namespace rt {

// SDL2 window (GPU renderer, batching on, high-DPI aware, resizable) or, headless, a 480 x 800
// surface drawn by the software renderer. Maps mouse and fingers to touches, Escape to Back,
// text input and IME composition to the focused TextInput, focus changes to (de)activation.
class SdlBackend : public Backend {
  public:
    // Opens the window or surface; throws std::runtime_error on SDL failure.
    explicit SdlBackend(const AppConfig& config);
    ~SdlBackend() override;

    RenderDevice& device() override { return *device_; }
    void pumpEvents(Application& app) override;
    void waitFrame(int fps) override;
    void startTextInput(const Rect& stageArea) override;
    void stopTextInput() override;

    // A stage rectangle in window coordinates, for a device whose output has pixelRatio pixels
    // per window coordinate (2 on a high-density display): what SDL's text-input area takes.
    static SDL_Rect stageToWindow(const Rect& stageArea, const SdlRenderDevice& device,
                                  float pixelRatio);

  private:
    Point toStage(float windowX, float windowY) const;
    // Output pixels per window coordinate.
    float pixelRatio() const;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    bool headless_;
    std::uint64_t nextFrame_ = 0;
};

}  // namespace rt

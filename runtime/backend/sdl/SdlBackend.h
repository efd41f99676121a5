#pragma once

#include <SDL.h>

#include <memory>

#include "runtime/app/AppConfig.h"
#include "runtime/app/Backend.h"
#include "runtime/backend/sdl/SdlAudioOutput.h"
#include "runtime/backend/sdl/SdlFontRasterizer.h"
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
    AudioOutput& audio() override { return audio_; }
    FontRasterizer& fonts() override { return *fonts_; }
    void pumpEvents(Application& app) override;
    void waitFrame(int fps) override;
    void startTextInput(const Rect& stageArea) override;
    void stopTextInput() override;
    // The desktop's clipboard, with a window only: headless runs keep copied text in memory.
    bool hasClipboard() const override;
    std::string clipboardText() const override;
    bool setClipboardText(const std::string& utf8) override;
    std::string preferredLocale() const override;
    void keepScreenOn(bool on) override;
    // Whatever SDL_image reads (BMP, GIF, TGA, ...).
    std::optional<Bitmap> decodePicture(std::string_view bytes) const override;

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
    SdlAudioOutput audio_;
    std::unique_ptr<SdlFontRasterizer> fonts_;
    bool headless_;
    std::uint64_t nextFrame_ = 0;
};

}  // namespace rt

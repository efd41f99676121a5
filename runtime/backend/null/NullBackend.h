#pragma once

#include <optional>

#include "runtime/app/Backend.h"
#include "runtime/audio/AudioOutput.h"
#include "runtime/backend/null/NullRenderDevice.h"
#include "runtime/text/FontRasterizer.h"

namespace rt {

// A platform with no window, no sound device and no fonts: the render device records quads and
// draw calls, sounds are only logged, text has no glyphs (measures 0). Input comes from whoever
// drives the application (a test, the headless runner). Where the text input would start is
// kept, so tests can see the field asked for the keyboard.
class NullBackend : public Backend {
  public:
    NullRenderDevice& device() override { return device_; }
    AudioOutput& audio() override { return audio_; }
    FontRasterizer& fonts() override { return fonts_; }
    void pumpEvents(Application&) override {}
    void waitFrame(int) override {}
    void startTextInput(const Rect& stageArea) override { textInput_ = stageArea; }
    void stopTextInput() override { textInput_.reset(); }
    // The area of the text input started, or none.
    const std::optional<Rect>& textInputArea() const { return textInput_; }

  private:
    // No device: Audio logs every start and plays nothing.
    class SilentOutput : public AudioOutput {
      public:
        bool open(int) override { return false; }
        void close() override {}
        Sound load(const std::filesystem::path&) override { return nullptr; }
        void free(Sound) override {}
        bool play(int, Sound, int, int, double) override { return false; }
        bool playing(int) const override { return false; }
        void setLevel(int, double) override {}
        void halt(int) override {}
        bool playMusic(const std::filesystem::path&, int, double) override { return false; }
        void setMusicLevel(double) override {}
        void stopMusic() override {}
    };
    // No glyphs: faces never open, so text lays out empty.
    class NoFonts : public FontRasterizer {
      public:
        Face open(const std::string&, int, bool) override { return nullptr; }
        void close(Face) override {}
        int lineSkip(Face) override { return 0; }
        int lineWidth(Face, const std::string&) override { return 0; }
        GlyphLine draw(Face, const std::string&) override { return {}; }
    };

    NullRenderDevice device_;
    SilentOutput audio_;
    NoFonts fonts_;
    std::optional<Rect> textInput_;
};

}  // namespace rt

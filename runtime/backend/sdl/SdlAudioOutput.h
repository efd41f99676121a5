#pragma once

#include <SDL_mixer.h>

#include <vector>

#include "runtime/audio/AudioOutput.h"

namespace rt {

// Sound on SDL_mixer: a channel per playback slot, WAV and OGG samples, one music stream.
class SdlAudioOutput : public AudioOutput {
  public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;

    bool open(int channels) override;
    void close() override;
    Sound load(const std::filesystem::path& file) override;
    void free(Sound sound) override;
    bool play(int channel, Sound sound, int offsetMs, int count, double level) override;
    bool playing(int channel) const override;
    void setLevel(int channel, double level) override;
    void halt(int channel) override;
    bool playMusic(const std::filesystem::path& file, int count, double level) override;
    void setMusicLevel(double level) override;
    void stopMusic() override;

  private:
    bool open_ = false;
    int frequency_ = 0;
    int frameBytes_ = 0;
    std::vector<Mix_Chunk> offsetChunks_;  // per channel: a view into a sample from an offset
    Mix_Music* music_ = nullptr;
};

}  // namespace rt

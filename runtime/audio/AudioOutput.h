#pragma once

#include <filesystem>

namespace rt {

// What Audio needs of the platform's mixer: numbered channels playing decoded sounds, and one
// music track. Audio keeps the playbacks, handles and play log; the output only makes sound.
class AudioOutput {
  public:
    // A decoded sound, owned by the output until freed.
    using Sound = void*;

    virtual ~AudioOutput() = default;
    // Opens the device with that many channels; false when there is none (sounds are then
    // only logged).
    virtual bool open(int channels) = 0;
    // Closes the device.
    virtual void close() = 0;
    // Decodes a sound file; null when it cannot be read.
    virtual Sound load(const std::filesystem::path& file) = 0;
    virtual void free(Sound sound) = 0;
    // Starts sound on channel from offsetMs, count times in a row (0 = endless; every repeat
    // starts at the offset) at level 0..1; false when nothing sounds (an offset past its end).
    virtual bool play(int channel, Sound sound, int offsetMs, int count, double level) = 0;
    // True while the channel sounds.
    virtual bool playing(int channel) const = 0;
    virtual void setLevel(int channel, double level) = 0;
    // Silences the channel.
    virtual void halt(int channel) = 0;
    // Starts the music file count times (0 = endless); false when it cannot be decoded.
    virtual bool playMusic(const std::filesystem::path& file, int count, double level) = 0;
    virtual void setMusicLevel(double level) = 0;
    virtual void stopMusic() = 0;
};

}  // namespace rt

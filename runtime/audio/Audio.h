#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/audio/AudioOutput.h"
#include "runtime/audio/SoundRecord.h"

namespace rt {

// Sound effects and music on the platform's AudioOutput. Sounds are files "<name>.wav" or
// "<name>.ogg" in one directory. Every start is written to a play log, also when no audio device
// can be opened, so that headless runs and tests can see what would have been heard. Playbacks and
// the log live in storage sized up front: playing allocates nothing once a sound is loaded.
class Audio {
  public:
    using Playback = std::int64_t;
    static constexpr Playback kNoPlayback = -1;

    // Audio on an output; the device opens on first use.
    explicit Audio(AudioOutput& output);
    // Closes the device.
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Where sounds are looked up; clears the loaded sounds.
    void setDirectory(std::filesystem::path directory);
    // Opens the audio device (done on first use otherwise); false when there is none.
    bool open();
    // True when sound is actually output.
    bool deviceOpen() const { return deviceOpen_; }
    // When on, playing an unknown name throws std::runtime_error; otherwise it is reported once
    // on the debug output and ignored.
    void setStrict(bool strict) { strict_ = strict; }

    // Loads a sound by name ahead of use; false when no such file exists.
    bool load(const std::string& name);
    // Starts a sound from offsetMs, count times in a row (0 = endless; every repeat starts at
    // the offset) at level 0..1. Returns the playback, or kNoPlayback for an unknown name.
    Playback play(const std::string& name, int offsetMs = 0, int count = 1, double level = 1.0);
    // Sets the level 0..1 of a playback still under way.
    void setLevel(Playback playback, double level);
    // Level of a playback; 0 when it is over.
    double level(Playback playback) const;
    // True while the playback sounds (without a device: until stopped).
    bool playing(Playback playback) const;
    // Stops one playback.
    void stop(Playback playback);
    // Stops every sound effect and the music.
    void stopAll();

    // Starts the music track name (the previous one stops), count times (0 = endless).
    bool playMusic(const std::string& name, int count = 0, double level = 1.0);
    // Sets the music level 0..1.
    void setMusicLevel(double level);
    // Stops the music.
    void stopMusic();

    // Frees what finished playbacks held; called once per frame.
    void poll();
    // Stops everything and closes the device.
    void close();

    // At most this many playbacks sound at once; a further start takes the place of the oldest
    // one without a device, and stays silent with one.
    static constexpr int kPlaybacks = 32;
    // The play log keeps at most this many starts, so that it never grows where nobody reads
    // it; later ones are left out until it is cleared, unless it is set to keep every start.
    static constexpr std::size_t kLogCapacity = 4096;
    // When on, the log keeps every start past kLogCapacity: for a reader that must see them all
    // and empties the log as it reads it (the headless dump).
    void setLogKeepsAll(bool keepsAll) { logKeepsAll_ = keepsAll; }

    // Everything started since the last clearLog(), in order.
    const std::vector<SoundRecord>& log() const { return log_; }
    // Empties the play log.
    void clearLog();

  private:
    struct Sound;
    struct Active;

    Sound* find(const std::string& name);
    const std::string& intern(const std::string& name);
    std::filesystem::path fileOf(const std::string& name) const;
    void record(const std::string& name, int offsetMs, int count, double level, bool music);
    Active* slotOf(Playback playback);
    const Active* slotOf(Playback playback) const;
    int freeSlot() const;
    void release(Active& active);

    AudioOutput& output_;
    std::filesystem::path directory_;
    bool triedOpen_ = false;
    bool deviceOpen_ = false;
    bool strict_ = false;
    std::map<std::string, Sound> sounds_;
    std::set<std::string> names_;  // every name ever logged; the log refers to them
    std::vector<Active> slots_;    // kPlaybacks; with a device slot i is mixer channel i
    std::set<std::string> warned_;
    std::vector<SoundRecord> log_;  // reserved to kLogCapacity
    bool logKeepsAll_ = false;
    bool logFullReported_ = false;
    std::int64_t nextGeneration_ = 1;
    bool musicOn_ = false;
};

}  // namespace rt

#pragma once

#include <string>
#include <vector>

#include "game/ArtNames.h"
#include "runtime/audio/Audio.h"

namespace tolka {

// Every sound effect, the title jingle and the two music tracks, with the player's on/off setting
// kept in a small options file between runs.
class SoundMgr {
  public:
    using Playback = rt::Audio::Playback;
    static constexpr Playback NO_PLAYBACK = rt::Audio::kNoPlayback;

    static constexpr int C_POP_OPEN = 0;
    static constexpr int C_CLICK = 1;
    static constexpr int C_WARN = 2;
    static constexpr int C_START = 3;
    static constexpr int C_OVER0 = 4;
    static constexpr int C_OVER1 = 5;
    static constexpr int C_MUNI_LAUGH = 6;
    static constexpr int C_MUNI_CRY = 7;
    static constexpr int C_RANK = 8;
    static constexpr int C_LEVELUP0 = 9;
    static constexpr int C_LEVELUP1 = 10;
    static constexpr int C_CLEAR0 = 11;
    static constexpr int BGM0 = 0;
    static constexpr int INTRO_BGM = 0;

    // The banks' sizes, as art/manifest lists them.
    static constexpr int C_SOUND_COUNT = art::soundCount("csound");
    static constexpr int M_SOUND_COUNT = art::soundCount("msound");
    static constexpr int SOUND_COUNT = art::soundCount("sound");
    static constexpr int MUSIC_COUNT = art::soundCount("music");
    static constexpr int BUY_SOUND_COUNT = art::soundCount("SOUND_BUY");
    static constexpr int ENDLESS = 99999;
    // The music level while the result popup or a purchase dims it.
    static constexpr double FADE_LEVEL = 0.2;
    static constexpr const char* OPTION_FILE = "com.zad.mellune.dataOp";

    static SoundMgr& getInstance();

    SoundMgr(const SoundMgr&) = delete;
    SoundMgr& operator=(const SoundMgr&) = delete;

    // Reads the options file and loads every bank.
    void init();

    void playCSound(int id, int count = 1, int offsetMs = 0);
    void playMSound(int id, int count = 1);
    // The three purchase sounds together.
    void playBuySounds();
    // The playback, or NO_PLAYBACK while the sound is off.
    Playback playSound(int id, int count = 1, int offsetMs = 0);
    // Starts a track unless it is the current one; also while the sound is off (silently).
    void playMusic(int id, int count = ENDLESS);

    int volume() const { return _volume; }
    // 1 turns the sound on and restarts the started tracks; any other value silences everything.
    void setVolume(int value);

    void stopAll();
    void pauseSound();
    void continueSound();
    void fadeOut();
    void fadeIn();
    // Writes the options file for the current volume.
    void saveVolume() const;

    int currentMusic() const { return _currentMusic; }
    Playback currentMusicChannel() const { return _currentChannel; }

    // The short tag of a sound resource for logs: "c2", "s9", "m1", "j0", "b0"; "" for others.
    static std::string tagOf(const std::string& resourceName);

    // The options record for a volume: "1|" or "0|".
    static std::string optionRecord(int volume);

  private:
    SoundMgr() = default;

    // Plays one sound at the master level, unless the sound is off.
    Playback playEffect(const std::string& name, int count, int offsetMs);
    Playback startTrack(int id, int count);

    int _volume = 1;
    double _masterLevel = 1;
    int _rememberedVolume = 1;
    std::vector<int> _startedTracks;
    int _currentMusic = -1;
    Playback _currentChannel = NO_PLAYBACK;
};

}  // namespace tolka

/*
 * Plays effects and music through the runtime's audio, naming each sound by its bank and a number,
 * such as "csound" and 2 for "csound2". init comes first, since it reads the saved on/off setting
 * and loads the banks. While the sound is off effects are dropped, whereas music still starts at
 * level 0 and is noted in _startedTracks, so that setVolume(1) can start it again. pauseSound and
 * continueSound are built on setVolume; saveVolume is a separate step for a change that should
 * last.
 */
#include "game/manager/SoundMgr.h"

#include "game/ArtNames.h"
#include "game/Main.h"
#include "runtime/storage/Storage.h"

namespace tolka {

namespace {

std::string cName(int id) {
    return "csound"_sound + std::to_string(id);
}
std::string mName(int id) {
    return "msound"_sound + std::to_string(id);
}
std::string sName(int id) {
    return "sound"_sound + std::to_string(id);
}
std::string musicName(int id) {
    return "music"_sound + std::to_string(id);
}
std::string buyName(int id) {
    return "SOUND_BUY"_sound + std::to_string(id);
}

}  // namespace

SoundMgr& SoundMgr::getInstance() {
    static SoundMgr instance;
    return instance;
}

std::string SoundMgr::tagOf(const std::string& resourceName) {
    // Longer prefixes first: "msound" and "csound" also end in "sound".
    static const std::pair<const char*, const char*> PREFIXES[] = {{"csound"_sound, "c"},
                                                                   {"msound"_sound, "j"},
                                                                   {"sound"_sound, "s"},
                                                                   {"music"_sound, "m"},
                                                                   {"SOUND_BUY"_sound, "b"}};
    for (const auto& [prefix, tag] : PREFIXES) {
        const std::string p = prefix;
        // The match is anchored at the start, so "msound0" does not match "sound". A bare prefix
        // without a number is passed over too.
        if (resourceName.rfind(p, 0) != 0 || resourceName.size() == p.size()) continue;
        const std::string id = resourceName.substr(p.size());
        // Only digits may follow: "sound9" gives "s9", while "sound9a" gives "".
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        return tag + id;
    }
    return "";
}

std::string SoundMgr::optionRecord(int volume) {
    return volume == 1 ? "1|" : "0|";
}

void SoundMgr::init() {
    const auto record = Main::runtime().storage().readString(OPTION_FILE);
    if (record) {
        // The part before the first '|' decides: "1|" turns the sound on and any other text turns
        // it off. No record at all means on.
        _volume = record->substr(0, record->find('|')) == "1" ? 1 : 0;
    } else {
        _volume = 1;
    }
    _rememberedVolume = _volume;
    _masterLevel = _volume;
    _startedTracks.clear();
    _currentMusic = -1;
    _currentChannel = NO_PLAYBACK;

    rt::Audio& audio = Main::runtime().audio();
    for (int i = 0; i < C_SOUND_COUNT; ++i) audio.load(cName(i));
    for (int i = 0; i < M_SOUND_COUNT; ++i) audio.load(mName(i));
    for (int i = 0; i < SOUND_COUNT; ++i) audio.load(sName(i));
    for (int i = 0; i < MUSIC_COUNT; ++i) audio.load(musicName(i));
    for (int i = 0; i < BUY_SOUND_COUNT; ++i) audio.load(buyName(i));
}

SoundMgr::Playback SoundMgr::playEffect(const std::string& name, int count, int offsetMs) {
    // Nothing is queued for later: an effect asked for while the sound is off is lost.
    if (_volume == 0) return NO_PLAYBACK;
    return Main::runtime().audio().play(name, offsetMs, count, _masterLevel);
}

void SoundMgr::playCSound(int id, int count, int offsetMs) {
    playEffect(cName(id), count, offsetMs);
}

void SoundMgr::playMSound(int id, int count) {
    playEffect(mName(id), count, 0);
}

void SoundMgr::playBuySounds() {
    for (int i = 0; i < BUY_SOUND_COUNT; ++i) playEffect(buyName(i), 1, 0);
}

SoundMgr::Playback SoundMgr::playSound(int id, int count, int offsetMs) {
    return playEffect(sName(id), count, offsetMs);
}

SoundMgr::Playback SoundMgr::startTrack(int id, int count) {
    // Tracks play as ordinary sounds so that a level can be set on each playback.
    return Main::runtime().audio().play(musicName(id), 0, count, _masterLevel);
}

void SoundMgr::playMusic(int id, int count) {
    // Asking for the current track again neither restarts it nor notes it a second time in
    // _startedTracks.
    if (id == _currentMusic) return;
    _currentMusic = id;
    _currentChannel = startTrack(id, count);
    _startedTracks.push_back(id);
}

void SoundMgr::setVolume(int value) {
    if (value == 1) {
        // Already on: the tracks still play, and starting them again would play them twice.
        if (_volume == 1) return;
        _volume = 1;
        _masterLevel = 1;
        for (int track : _startedTracks) {
            const Playback playback = startTrack(track, ENDLESS);
            // A restart gives a new playback, so the handle the fades use has to follow the
            // current track.
            if (track == _currentMusic) _currentChannel = playback;
        }
        return;
    }
    _volume = 0;
    _masterLevel = 0;
    // Unlike stopAll this keeps _startedTracks and _currentMusic, which turning the sound on again
    // needs.
    Main::runtime().audio().stopAll();
}

void SoundMgr::stopAll() {
    Main::runtime().audio().stopAll();
    _startedTracks.clear();
    _currentMusic = -1;
    _currentChannel = NO_PLAYBACK;
}

void SoundMgr::pauseSound() {
    // Remembered first, because setVolume(0) overwrites _volume and continueSound would then
    // restore 0.
    _rememberedVolume = _volume;
    setVolume(0);
}

void SoundMgr::continueSound() {
    setVolume(_rememberedVolume);
}

void SoundMgr::fadeOut() {
    if (_volume == 1) Main::runtime().audio().setLevel(_currentChannel, FADE_LEVEL);
}

void SoundMgr::fadeIn() {
    // Without the test, a track started silently while the sound is off would become audible here.
    if (_volume == 1) Main::runtime().audio().setLevel(_currentChannel, 1.0);
}

void SoundMgr::saveVolume() const {
    // A failed write is ignored: the volume in memory stays as set.
    Main::runtime().storage().writeString(OPTION_FILE, optionRecord(_volume));
}

}  // namespace tolka

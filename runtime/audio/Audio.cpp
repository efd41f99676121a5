#include "runtime/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace rt {

struct Audio::Sound {
    std::filesystem::path path;
    const std::string* name = nullptr;  // the interned name the log refers to
    Mix_Chunk* chunk = nullptr;         // none without a device
};

// One playback slot. A playback's handle is its start's generation times kPlaybacks plus its
// slot, so a handle kept after its slot was reused names no playback any more.
struct Audio::Active {
    Playback playback = kNoPlayback;  // kNoPlayback while free
    bool onChannel = false;           // sounds on the mixer channel of the slot's index
    Mix_Chunk offsetChunk{};          // view into the sound's samples from the start offset
    double level = 1;
};

namespace {

int mixerVolume(double level) {
    return static_cast<int>(std::clamp(level, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5);
}

// SDL_mixer counts extra repeats; -1 repeats for ever.
int mixerLoops(int count) {
    return count <= 0 ? -1 : count - 1;
}

}  // namespace

Audio& Audio::shared() {
    static Audio instance;
    return instance;
}

Audio::Audio() : slots_(kPlaybacks) {
    log_.reserve(kLogCapacity);
}

Audio::~Audio() {
    close();
}

void Audio::setDirectory(std::filesystem::path directory) {
    stopAll();
    for (auto& [name, sound] : sounds_) {
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
    }
    sounds_.clear();
    warned_.clear();
    directory_ = std::move(directory);
}

bool Audio::open() {
    if (triedOpen_) return deviceOpen_;
    triedOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("audio: no audio subsystem (%s); sounds are only logged", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_Log("audio: no audio device (%s); sounds are only logged", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    Mix_AllocateChannels(kPlaybacks);
    deviceOpen_ = true;
    return true;
}

void Audio::close() {
    setDirectory({});
    if (!deviceOpen_) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
    triedOpen_ = false;
}

std::filesystem::path Audio::fileOf(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos || name == "..") return {};
    for (const char* extension : {".wav", ".ogg"}) {
        std::filesystem::path path = directory_ / (name + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return {};
}

const std::string& Audio::intern(const std::string& name) {
    return *names_.insert(name).first;
}

Audio::Sound* Audio::find(const std::string& name) {
    const auto it = sounds_.find(name);
    if (it != sounds_.end()) return &it->second;
    const std::filesystem::path path = fileOf(name);
    if (path.empty()) return nullptr;
    Sound sound{path, &intern(name), nullptr};
    if (open()) {
        sound.chunk = Mix_LoadWAV(path.c_str());
        if (!sound.chunk) {
            SDL_Log("audio: cannot decode %s (%s)", path.c_str(), Mix_GetError());
            return nullptr;
        }
    }
    return &sounds_.emplace(name, sound).first->second;
}

bool Audio::load(const std::string& name) {
    return find(name) != nullptr;
}

void Audio::record(const std::string& name, int offsetMs, int count, double level, bool music) {
    if (log_.size() >= kLogCapacity && !logKeepsAll_) {
        if (!logFullReported_) SDL_Log("audio: play log full; starts are not logged until read");
        logFullReported_ = true;
        return;
    }
    log_.push_back({SoundName(name), offsetMs, count, level, music});
}

void Audio::clearLog() {
    log_.clear();
    logFullReported_ = false;
}

Audio::Active* Audio::slotOf(Playback playback) {
    return const_cast<Active*>(std::as_const(*this).slotOf(playback));
}

const Audio::Active* Audio::slotOf(Playback playback) const {
    if (playback < 0) return nullptr;
    const Active& active = slots_[static_cast<std::size_t>(playback % kPlaybacks)];
    return active.playback == playback ? &active : nullptr;
}

// A slot for a new playback: with a device the first idle channel (-1 when all sound),
// without one the first free slot or else the oldest playback's.
int Audio::freeSlot() const {
    int oldest = 0;
    for (int i = 0; i < kPlaybacks; ++i) {
        const Active& active = slots_[i];
        if (deviceOpen_ ? active.playback == kNoPlayback && !Mix_Playing(i)
                        : active.playback == kNoPlayback)
            return i;
        if (active.playback < slots_[oldest].playback) oldest = i;
    }
    return deviceOpen_ ? -1 : oldest;
}

Audio::Playback Audio::play(const std::string& name, int offsetMs, int count, double level) {
    Sound* sound = find(name);
    if (!sound) {
        if (strict_) throw std::runtime_error("unknown sound: " + name);
        if (warned_.insert(name).second) SDL_Log("audio: unknown sound %s ignored", name.c_str());
        return kNoPlayback;
    }
    offsetMs = std::max(offsetMs, 0);
    record(*sound->name, offsetMs, std::max(count, 0), level, false);
    poll();
    const int slot = freeSlot();
    // A playback that never sounds still gets a handle of its own, which names nothing.
    const Playback playback = nextGeneration_++ * kPlaybacks + std::max(slot, 0);
    if (slot < 0) return playback;
    Active& active = slots_[slot];
    if (active.playback != kNoPlayback) release(active);
    active.level = std::clamp(level, 0.0, 1.0);
    if (!deviceOpen_) {
        active.playback = playback;
        return playback;
    }
    Mix_Chunk* chunk = sound->chunk;
    if (offsetMs > 0) {
        const std::uint64_t skip =
            static_cast<std::uint64_t>(offsetMs) * frequency_ / 1000 * frameBytes_;
        if (skip >= chunk->alen) return playback;  // starts past its end: nothing to hear
        active.offsetChunk = *chunk;
        active.offsetChunk.allocated = 0;  // the samples stay the sound's
        active.offsetChunk.abuf = chunk->abuf + skip;
        active.offsetChunk.alen = chunk->alen - static_cast<Uint32>(skip);
        chunk = &active.offsetChunk;
    }
    if (Mix_PlayChannel(slot, chunk, mixerLoops(count)) < 0) return playback;
    Mix_Volume(slot, mixerVolume(active.level));
    active.playback = playback;
    active.onChannel = true;
    return playback;
}

void Audio::setLevel(Playback playback, double level) {
    Active* active = slotOf(playback);
    if (!active) return;
    active->level = std::clamp(level, 0.0, 1.0);
    if (active->onChannel)
        Mix_Volume(static_cast<int>(active - slots_.data()), mixerVolume(active->level));
}

double Audio::level(Playback playback) const {
    const Active* active = slotOf(playback);
    return active && playing(playback) ? active->level : 0.0;
}

bool Audio::playing(Playback playback) const {
    const Active* active = slotOf(playback);
    if (!active) return false;
    return !active->onChannel || Mix_Playing(static_cast<int>(active - slots_.data())) != 0;
}

void Audio::release(Active& active) {
    if (active.onChannel) Mix_HaltChannel(static_cast<int>(&active - slots_.data()));
    active = Active{};
}

void Audio::stop(Playback playback) {
    if (Active* active = slotOf(playback)) release(*active);
}

void Audio::stopAll() {
    for (Active& active : slots_) {
        if (active.playback != kNoPlayback) release(active);
    }
    stopMusic();
}

bool Audio::playMusic(const std::string& name, int count, double level) {
    const std::filesystem::path path = fileOf(name);
    if (path.empty()) {
        if (strict_) throw std::runtime_error("unknown music: " + name);
        if (warned_.insert(name).second) SDL_Log("audio: unknown music %s ignored", name.c_str());
        return false;
    }
    stopMusic();
    record(intern(name), 0, std::max(count, 0), level, true);
    if (!open()) return true;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        SDL_Log("audio: cannot decode %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(mixerVolume(level));
    Mix_PlayMusic(music_, count <= 0 ? -1 : count);
    return true;
}

void Audio::setMusicLevel(double level) {
    if (deviceOpen_) Mix_VolumeMusic(mixerVolume(level));
}

void Audio::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void Audio::poll() {
    for (int i = 0; i < kPlaybacks; ++i) {
        if (slots_[i].onChannel && !Mix_Playing(i)) release(slots_[i]);
    }
}

}  // namespace rt

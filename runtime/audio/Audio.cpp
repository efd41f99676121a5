#include "runtime/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <stdexcept>

namespace rt {

struct Audio::Sound {
    std::filesystem::path path;
    Mix_Chunk* chunk = nullptr;  // none without a device
};

struct Audio::Active {
    int channel = -1;                  // mixer channel; -1 without a device
    Mix_Chunk* offsetChunk = nullptr;  // view into the sound's samples from the start offset
    double level = 1;
};

namespace {

constexpr int kChannels = 32;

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

Audio::Audio() = default;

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
    Mix_AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, kNoPlayback);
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

Audio::Sound* Audio::find(const std::string& name) {
    const auto it = sounds_.find(name);
    if (it != sounds_.end()) return &it->second;
    const std::filesystem::path path = fileOf(name);
    if (path.empty()) return nullptr;
    Sound sound{path, nullptr};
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

Audio::Playback Audio::play(const std::string& name, int offsetMs, int count, double level) {
    Sound* sound = find(name);
    if (!sound) {
        if (strict_) throw std::runtime_error("unknown sound: " + name);
        if (warned_.insert(name).second) SDL_Log("audio: unknown sound %s ignored", name.c_str());
        return kNoPlayback;
    }
    offsetMs = std::max(offsetMs, 0);
    log_.push_back({name, offsetMs, std::max(count, 0), level, false});
    const Playback playback = nextPlayback_++;
    Active active;
    active.level = std::clamp(level, 0.0, 1.0);
    if (!deviceOpen_) {
        active_.emplace(playback, active);
        return playback;
    }
    poll();
    Mix_Chunk* chunk = sound->chunk;
    if (offsetMs > 0) {
        const std::uint64_t skip =
            static_cast<std::uint64_t>(offsetMs) * frequency_ / 1000 * frameBytes_;
        if (skip >= chunk->alen) return playback;  // starts past its end: nothing to hear
        active.offsetChunk =
            Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - static_cast<Uint32>(skip));
        chunk = active.offsetChunk;
    }
    const int channel = chunk ? Mix_PlayChannel(-1, chunk, mixerLoops(count)) : -1;
    if (channel < 0) {
        if (active.offsetChunk) Mix_FreeChunk(active.offsetChunk);
        return playback;
    }
    Mix_Volume(channel, mixerVolume(active.level));
    active.channel = channel;
    channelOwner_[channel] = playback;
    active_.emplace(playback, active);
    return playback;
}

void Audio::setLevel(Playback playback, double level) {
    const auto it = active_.find(playback);
    if (it == active_.end()) return;
    it->second.level = std::clamp(level, 0.0, 1.0);
    if (it->second.channel >= 0) Mix_Volume(it->second.channel, mixerVolume(it->second.level));
}

double Audio::level(Playback playback) const {
    const auto it = active_.find(playback);
    return it == active_.end() || !playing(playback) ? 0.0 : it->second.level;
}

bool Audio::playing(Playback playback) const {
    const auto it = active_.find(playback);
    if (it == active_.end()) return false;
    if (it->second.channel < 0) return true;
    return Mix_Playing(it->second.channel) != 0 && channelOwner_[it->second.channel] == playback;
}

void Audio::release(std::map<Playback, Active>::iterator it) {
    const int channel = it->second.channel;
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelOwner_[channel] = kNoPlayback;
    }
    if (it->second.offsetChunk) Mix_FreeChunk(it->second.offsetChunk);
    active_.erase(it);
}

void Audio::stop(Playback playback) {
    const auto it = active_.find(playback);
    if (it != active_.end()) release(it);
}

void Audio::stopAll() {
    while (!active_.empty()) release(active_.begin());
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
    log_.push_back({name, 0, std::max(count, 0), level, true});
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
    if (!deviceOpen_) return;
    for (auto it = active_.begin(); it != active_.end();) {
        const auto next = std::next(it);
        if (!Mix_Playing(it->second.channel)) release(it);
        it = next;
    }
}

}  // namespace rt

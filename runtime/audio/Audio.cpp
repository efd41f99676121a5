/*
 * Starts, tracks and stops sounds in a fixed table of slots. A start resolves the name to a cached
 * sound, logs it, frees finished slots, then picks a slot and plays on the output channel of the
 * same index. The returned handle encodes both the slot and the start, so later calls find the
 * slot again by arithmetic. Loading opens the device on demand; without one the same bookkeeping
 * runs with no channel behind it. Sounds must be stopped before their samples are freed, and freed
 * before the output closes.
 */
#include "runtime/audio/Audio.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace rt {

struct Audio::Sound {
    std::filesystem::path path;
    const std::string* name = nullptr;     // the interned name the log refers to
    AudioOutput::Sound decoded = nullptr;  // none without a device
};

// One playback slot. A playback's handle is its start's generation times kPlaybacks plus its
// slot, so a handle kept after its slot was reused names no playback any more.
struct Audio::Active {
    Playback playback = kNoPlayback;  // kNoPlayback while free
    bool onChannel = false;           // sounds on the output channel of the slot's index
    double level = 1;
};

namespace {
void warn(const std::string& line) {
    std::cerr << "audio: " << line << "\n";
}
}  // namespace

Audio::Audio(AudioOutput& output) : output_(output), slots_(kPlaybacks) {
    log_.reserve(kLogCapacity);
}

Audio::~Audio() {
    close();
}

void Audio::setDirectory(std::filesystem::path directory) {
    // Channels may still be reading the samples freed below, so everything stops first. names_ is
    // kept, because log entries point into it.
    stopAll();
    for (auto& [name, sound] : sounds_) {
        if (sound.decoded) output_.free(sound.decoded);
    }
    sounds_.clear();
    warned_.clear();
    directory_ = std::move(directory);
}

bool Audio::open() {
    // A failed attempt is remembered too, so a machine without a device is asked only once.
    if (triedOpen_) return deviceOpen_;
    triedOpen_ = true;
    deviceOpen_ = output_.open(kPlaybacks);
    return deviceOpen_;
}

void Audio::close() {
    setDirectory({});
    if (!deviceOpen_) return;
    output_.close();
    deviceOpen_ = false;
    triedOpen_ = false;
}

std::filesystem::path Audio::fileOf(const std::string& name) const {
    // A name holding a slash is refused because it would lead out of the directory itself. Where
    // both files exist, the .wav wins.
    if (name.empty() || name.find('/') != std::string::npos || name == "..") return {};
    for (const char* extension : {".wav", ".ogg"}) {
        std::filesystem::path path = directory_ / (name + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return {};
}

const std::string& Audio::intern(const std::string& name) {
    // Set nodes keep their address as the set grows, so the reference stays good for the log.
    return *names_.insert(name).first;
}

Audio::Sound* Audio::find(const std::string& name) {
    const auto it = sounds_.find(name);
    if (it != sounds_.end()) return &it->second;
    const std::filesystem::path path = fileOf(name);
    if (path.empty()) return nullptr;
    Sound sound{path, &intern(name), nullptr};
    if (open()) {
        sound.decoded = output_.load(path);
        if (!sound.decoded) {
            warn("cannot decode " + path.string());
            return nullptr;
        }
    }
    return &sounds_.emplace(name, sound).first->second;
}

bool Audio::load(const std::string& name) {
    return find(name) != nullptr;
}

// name must come from intern(), since the entry keeps its address and not its text.
void Audio::record(const std::string& name, int offsetMs, int count, double level, bool music) {
    if (log_.size() >= kLogCapacity && !logKeepsAll_) {
        if (!logFullReported_) warn("play log full; starts are not logged until read");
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
    // Free slots hold -1 as well, so a negative handle is turned away before it could give a
    // negative index.
    if (playback < 0) return nullptr;
    // Handle 163 is 5 * 32 + 3, generation 5 in slot 3. It matches only while slot 3 still holds
    // 163, not once a later start has taken the slot.
    const Active& active = slots_[static_cast<std::size_t>(playback % kPlaybacks)];
    return active.playback == playback ? &active : nullptr;
}

// A slot for a new playback: with a device the first idle channel (-1 when all sound),
// without one the first free slot or else the oldest playback's.
int Audio::freeSlot() const {
    int oldest = 0;
    for (int i = 0; i < kPlaybacks; ++i) {
        const Active& active = slots_[i];
        if (deviceOpen_ ? active.playback == kNoPlayback && !output_.playing(i)
                        : active.playback == kNoPlayback)
            return i;
        // Handles grow with every start, so the smallest one belongs to the oldest playback.
        if (active.playback < slots_[oldest].playback) oldest = i;
    }
    return deviceOpen_ ? -1 : oldest;
}

Audio::Playback Audio::play(const std::string& name, int offsetMs, int count, double level) {
    Sound* sound = find(name);
    if (!sound) {
        if (strict_) throw std::runtime_error("unknown sound: " + name);
        if (warned_.insert(name).second) warn("unknown sound " + name + " ignored");
        return kNoPlayback;
    }
    offsetMs = std::max(offsetMs, 0);
    record(*sound->name, offsetMs, std::max(count, 0), level, false);
    // Slots of sounds that have ended are given back here; without this, freeSlot() could find
    // none although channels are idle.
    poll();
    const int slot = freeSlot();
    // A playback that never sounds still gets a handle of its own, which names nothing.
    const Playback playback = nextGeneration_++ * kPlaybacks + std::max(slot, 0);
    // The handle then points at slot 0, but its generation is new, so slotOf() finds no match and
    // later calls on it do nothing.
    if (slot < 0) return playback;
    Active& active = slots_[slot];
    if (active.playback != kNoPlayback) release(active);
    active.level = std::clamp(level, 0.0, 1.0);
    if (!deviceOpen_) {
        active.playback = playback;
        return playback;
    }
    if (!output_.play(slot, sound->decoded, offsetMs, count, active.level)) return playback;
    active.playback = playback;
    active.onChannel = true;
    return playback;
}

void Audio::setLevel(Playback playback, double level) {
    Active* active = slotOf(playback);
    if (!active) return;
    active->level = std::clamp(level, 0.0, 1.0);
    if (active->onChannel)
        output_.setLevel(static_cast<int>(active - slots_.data()), active->level);
}

double Audio::level(Playback playback) const {
    const Active* active = slotOf(playback);
    // The playing() check matters between a sound's end and the next poll(), while the slot still
    // holds it.
    return active && playing(playback) ? active->level : 0.0;
}

bool Audio::playing(Playback playback) const {
    const Active* active = slotOf(playback);
    if (!active) return false;
    return !active->onChannel || output_.playing(static_cast<int>(active - slots_.data()));
}

void Audio::release(Active& active) {
    if (active.onChannel) output_.halt(static_cast<int>(&active - slots_.data()));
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
        if (warned_.insert(name).second) warn("unknown music " + name + " ignored");
        return false;
    }
    // Reached only once the file is found, so an unknown name leaves the current track playing.
    stopMusic();
    record(intern(name), 0, std::max(count, 0), level, true);
    // Without a device a known track counts as started: the result is true although musicOn_ stays
    // false.
    if (!open()) return true;
    if (!output_.playMusic(path, count, level)) {
        warn("cannot decode " + path.string());
        return false;
    }
    musicOn_ = true;
    return true;
}

void Audio::setMusicLevel(double level) {
    if (deviceOpen_) output_.setMusicLevel(level);
}

void Audio::stopMusic() {
    if (!musicOn_) return;
    output_.stopMusic();
    musicOn_ = false;
}

void Audio::poll() {
    for (int i = 0; i < kPlaybacks; ++i) {
        // Playbacks started without a device never have onChannel set, so they stay until stopped
        // or displaced.
        if (slots_[i].onChannel && !output_.playing(i)) release(slots_[i]);
    }
}

}  // namespace rt

/*
 * Plays decoded chunks on SDL_mixer channels and streams one music file. open() starts the audio
 * subsystem, opens the mixer and notes the output format, which play() needs to turn a millisecond
 * offset into bytes. close() undoes this in reverse order and does nothing when called again.
 */
#include "runtime/backend/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace rt {

namespace {

int mixerVolume(double level) {
    // Adding 0.5 rounds to the nearest step: 0.7 * 128 is 89.6, which becomes 90.
    return static_cast<int>(std::clamp(level, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5);
}

// SDL_mixer counts extra repeats; -1 repeats for ever.
int mixerLoops(int count) {
    // Three plays are one start and two repeats, so 3 gives 2, and 1 gives 0.
    return count <= 0 ? -1 : count - 1;
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    close();
}

bool SdlAudioOutput::open(int channels) {
    if (open_) return true;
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
    int outputChannels = 0;
    // The mixer may settle on another rate or channel count than asked for, and loaded chunks are
    // in the format it settled on.
    Mix_QuerySpec(&frequency_, &format, &outputChannels);
    frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * outputChannels;
    Mix_AllocateChannels(channels);
    offsetChunks_.assign(static_cast<std::size_t>(channels), Mix_Chunk{});
    open_ = true;
    return true;
}

void SdlAudioOutput::close() {
    if (!open_) return;
    // The music has to be halted and freed while the mixer is still open.
    stopMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

AudioOutput::Sound SdlAudioOutput::load(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) SDL_Log("audio: %s (%s)", file.c_str(), Mix_GetError());
    return chunk;
}

void SdlAudioOutput::free(Sound sound) {
    if (sound) Mix_FreeChunk(static_cast<Mix_Chunk*>(sound));
}

bool SdlAudioOutput::play(int channel, Sound sound, int offsetMs, int count, double level) {
    auto* chunk = static_cast<Mix_Chunk*>(sound);
    if (!chunk || channel < 0 || channel >= static_cast<int>(offsetChunks_.size())) return false;
    if (offsetMs > 0) {
        // With 16-bit stereo at 44100 Hz a frame is 4 bytes, so 500 ms skips 22050 frames or 88200
        // bytes. Multiplying by the frame size last keeps the cut on a whole frame, and 64 bits
        // keep long offsets from overflowing.
        const std::uint64_t skip =
            static_cast<std::uint64_t>(offsetMs) * frequency_ / 1000 * frameBytes_;
        if (skip >= chunk->alen) return false;  // starts past its end: nothing to hear
        // The mixer keeps the pointer while it plays, so the view lives in the object and not on
        // the stack.
        Mix_Chunk& view = offsetChunks_[static_cast<std::size_t>(channel)];
        view = *chunk;
        view.allocated = 0;  // the samples stay the sound's
        view.abuf = chunk->abuf + skip;
        view.alen = chunk->alen - static_cast<Uint32>(skip);
        chunk = &view;
    }
    if (Mix_PlayChannel(channel, chunk, mixerLoops(count)) < 0) return false;
    Mix_Volume(channel, mixerVolume(level));
    return true;
}

bool SdlAudioOutput::playing(int channel) const {
    return open_ && Mix_Playing(channel) != 0;
}

void SdlAudioOutput::setLevel(int channel, double level) {
    if (open_) Mix_Volume(channel, mixerVolume(level));
}

void SdlAudioOutput::halt(int channel) {
    if (open_) Mix_HaltChannel(channel);
}

bool SdlAudioOutput::playMusic(const std::filesystem::path& file, int count, double level) {
    stopMusic();
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) return false;
    Mix_VolumeMusic(mixerVolume(level));
    // Unlike Mix_PlayChannel, this takes the number of plays, so count is passed on without
    // subtracting one.
    Mix_PlayMusic(music_, count <= 0 ? -1 : count);
    return true;
}

void SdlAudioOutput::setMusicLevel(double level) {
    if (open_) Mix_VolumeMusic(mixerVolume(level));
}

void SdlAudioOutput::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

}  // namespace rt

#include "art/sound/SoundSynth.h"

#include <cstdint>

#include "art/sound/EffectPresets.h"
#include "art/sound/Mastering.h"
#include "art/sound/Songs.h"
#include "art/sound/WavFile.h"

namespace art {
namespace {

// Effects at 44.1 kHz keep their sparkle; the long music loops at 22.05 kHz stay small.
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;
constexpr double kEffectLoudnessDb = -16.0;
constexpr double kMusicLoudnessDb = -21.0;  // music sits under the effects
constexpr double kCeilingDb = -1.0;

void writeEffect(const std::filesystem::path& path, std::vector<float> samples, double loudnessDb) {
    removeDc(samples, kEffectRate);
    normalise(samples, kEffectRate, loudnessDb, kCeilingDb);
    trimSilence(samples, kEffectRate);
    fadeEnds(samples, kEffectRate, 0.002, 0.01);
    writeWav(path, samples, kEffectRate);
}

// No fades on a loop: its end must flow straight into its beginning.
void writeLoop(const std::filesystem::path& path, const Song& song, std::uint32_t seed) {
    std::vector<float> samples = renderSong(song, kMusicRate, true, seed);
    normalise(samples, kMusicRate, kMusicLoudnessDb, kCeilingDb);
    writeWav(path, samples, kMusicRate);
}

}  // namespace

void writeSounds(const std::filesystem::path& outDir) {
    std::filesystem::create_directories(outDir);
    std::uint32_t seed = 1;
    for (const auto& [name, effect] : effectPresets())
        writeEffect(outDir / (name + ".wav"), renderEffect(effect, kEffectRate, seed++),
                    kEffectLoudnessDb + effect.levelDb);
    writeEffect(outDir / "msound0.wav", renderSong(titleJingle(), kEffectRate, false, seed++),
                kEffectLoudnessDb);
    writeLoop(outDir / "music0.wav", lobbyTune(), seed++);
    writeLoop(outDir / "music1.wav", playTune(), seed++);
}

}  // namespace art

#include "art/sound/SoundSynth.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Each sound's noise is seeded from its name (FNV-1a), so adding a sound changes no other file.
std::uint32_t seedOf(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

void writeEffect(const std::filesystem::path& path, std::vector<float> samples, double loudnessDb) {
    removeDc(samples, kEffectRate);
    normalise(samples, kEffectRate, loudnessDb, kCeilingDb);
    trimSilence(samples, kEffectRate);
    fadeEnds(samples, kEffectRate, 0.002, 0.01);
    writeWav(path, samples, kEffectRate);
}

// No fades on a loop: its end must flow straight into its beginning.
void writeLoop(const std::filesystem::path& dir, const std::string& name, const Song& song) {
    std::vector<float> samples = renderSong(song, kMusicRate, true, seedOf(name));
    normalise(samples, kMusicRate, kMusicLoudnessDb, kCeilingDb);
    writeWav(dir / (name + ".wav"), samples, kMusicRate);
}

}  // namespace

void writeSounds(const std::filesystem::path& outDir) {
    std::filesystem::create_directories(outDir);
    for (const auto& [name, effect] : effectPresets())
        writeEffect(outDir / (name + ".wav"), renderEffect(effect, kEffectRate, seedOf(name)),
                    kEffectLoudnessDb + effect.levelDb);
    writeEffect(outDir / "msound0.wav",
                renderSong(titleJingle(), kEffectRate, false, seedOf("msound0")),
                kEffectLoudnessDb);
    writeLoop(outDir, "music0", lobbyTune());
    writeLoop(outDir, "music1", playTune());
}

}  // namespace art

#include "art/sound/SoundSynth.h"

#include <cstdint>

#include "art/sound/EffectPresets.h"
#include "art/sound/Mastering.h"
#include "art/sound/WavFile.h"

namespace art {
namespace {

constexpr int kEffectRate = 44100;
constexpr double kEffectLoudnessDb = -16.0;
constexpr double kCeilingDb = -1.0;

}  // namespace

void writeSounds(const std::filesystem::path& outDir) {
    std::filesystem::create_directories(outDir);
    std::uint32_t seed = 1;
    for (const auto& [name, effect] : effectPresets()) {
        std::vector<float> samples = renderEffect(effect, kEffectRate, seed++);
        removeDc(samples, kEffectRate);
        normalise(samples, kEffectRate, kEffectLoudnessDb + effect.levelDb, kCeilingDb);
        fadeEnds(samples, kEffectRate, 0.002, 0.01);
        writeWav(outDir / (name + ".wav"), samples, kEffectRate);
    }
}

}  // namespace art

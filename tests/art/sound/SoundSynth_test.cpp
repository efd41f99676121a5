/*
 * Renders the whole sound set into a temporary folder once, then checks the files as a player
 * would receive them. The suite setup parses each WAV into a map keyed by file stem, and the tests
 * read samples, rates and raw bytes from that map. They cover the file set, levels, silent edges,
 * loop seams, loudness balance, distinctness and repeatability. Effects are expected at 44100 Hz
 * and music at 22050 Hz, so loudness is measured with the matching rate.
 */
#include "art/sound/SoundSynth.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/gen/Manifest.h"
#include "art/sound/Mastering.h"

namespace {

namespace fs = std::filesystem;

struct Wav {
    std::string bytes;
    int rate = 0;
    std::vector<float> samples;
};

// Reads a little-endian number of up to four bytes, starting from the highest byte: 44 AC 00 00 in
// hex gives 0xAC44, or 44100. The cast to unsigned char keeps bytes above 0x7F from being
// sign-extended over the others. The caller must make sure that at + size stays within the string.
std::uint32_t le(const std::string& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::string readBytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Parses a mono 16-bit PCM WAV, failing the test on any header field out of place.
Wav parse(const std::string& name, std::string bytes) {
    Wav w;
    w.bytes = std::move(bytes);
    // The parameter has been moved from, so everything below reads the copy held in the result.
    const std::string& b = w.bytes;
    EXPECT_GE(b.size(), 44u) << name;
    // EXPECT_GE lets the function go on, so a short file has to leave here, before the reads at
    // fixed offsets run past its end.
    if (b.size() < 44) return w;
    EXPECT_EQ(b.substr(0, 4), "RIFF") << name;
    EXPECT_EQ(le(b, 4, 4), b.size() - 8) << name;
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ") << name;
    EXPECT_EQ(le(b, 16, 4), 16u) << name;
    EXPECT_EQ(le(b, 20, 2), 1u) << name << " is not PCM";
    EXPECT_EQ(le(b, 22, 2), 1u) << name << " is not mono";
    w.rate = static_cast<int>(le(b, 24, 4));
    EXPECT_EQ(le(b, 28, 4), static_cast<std::uint32_t>(w.rate) * 2) << name;
    EXPECT_EQ(le(b, 32, 2), 2u) << name;
    EXPECT_EQ(le(b, 34, 2), 16u) << name;
    EXPECT_EQ(b.substr(36, 4), "data") << name;
    EXPECT_EQ(le(b, 40, 4), b.size() - 44) << name;
    // Stepping by two with at + 1 in range leaves out an odd last byte. The cast to int16_t
    // restores the sign, so 0xC000 becomes -16384 and then -0.5.
    for (std::size_t at = 44; at + 1 < b.size(); at += 2)
        w.samples.push_back(static_cast<std::int16_t>(le(b, at, 2)) / 32768.0f);
    return w;
}

const std::vector<std::string> kMusic = {"music0", "music1"};

// The sounds of the manifest, which the game plays by name, but the music loops.
std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    for (const std::string& name : art::Manifest::load(TOLKA_ART_MANIFEST).soundNames())
        if (std::find(kMusic.begin(), kMusic.end(), name) == kMusic.end()) names.push_back(name);
    return names;
}
// These three are mixed and judged as one effect, so the loudness comparison of single effects
// leaves them out.
const std::vector<std::string> kGrant = {"SOUND_BUY0", "SOUND_BUY1", "SOUND_BUY2"};

// Peak level relative to full scale: 0.5 gives about -6 dB and 1.0 gives 0 dB. An empty or silent
// sound gives minus infinity, which fails any lower bound.
double peakDb(const std::vector<float>& s) {
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    return 20.0 * std::log10(peak);
}

class SoundSynthTest : public ::testing::Test {
  protected:
    // Rendering happens once for the suite because the tests only read the results. The process id
    // keeps parallel runs apart, and clearing the folder first stops leftovers from an earlier
    // process with the same id being counted as output.
    static void SetUpTestSuite() {
        dir() = fs::temp_directory_path() / ("tolka_sounds_" + std::to_string(::getpid()));
        fs::remove_all(dir());
        art::writeSounds(dir());
        for (const auto& entry : fs::directory_iterator(dir()))
            sounds()[entry.path().stem().string()] =
                parse(entry.path().filename().string(), readBytes(entry.path()));
    }
    static void TearDownTestSuite() { fs::remove_all(dir()); }

    // The folder and the map are function-local statics, since the static setup and every test's
    // own fixture object have to reach the same data.
    static fs::path& dir() {
        static fs::path d;
        return d;
    }
    static std::map<std::string, Wav>& sounds() {
        static std::map<std::string, Wav> s;
        return s;
    }
    // Uses at(), so a name without a file throws and fails the test instead of adding an empty
    // sound to the map.
    static const Wav& sound(const std::string& name) { return sounds().at(name); }
};

TEST_F(SoundSynthTest, WritesExactlyEveryResourceAsAWavFile) {
    std::set<std::string> expected;
    for (const auto& n : effectNames()) expected.insert(n + ".wav");
    for (const auto& n : kMusic) expected.insert(n + ".wav");
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(dir()))
        written.insert(entry.path().filename().string());
    // Comparing whole sets catches a missing file as well as an unexpected one.
    EXPECT_EQ(written, expected);
    for (const auto& n : effectNames()) EXPECT_EQ(sound(n).rate, 44100) << n;
    for (const auto& n : kMusic) EXPECT_EQ(sound(n).rate, 22050) << n;
}

TEST_F(SoundSynthTest, NoSoundClipsOrReachesFullScale) {
    for (const auto& [name, wav] : sounds()) {
        ASSERT_FALSE(wav.samples.empty()) << name;
        EXPECT_LE(peakDb(wav.samples), -1.0) << name;
        // A sound that is merely quiet at its peak would not be heard over the music.
        EXPECT_GE(peakDb(wav.samples), -20.0) << name;
    }
}

TEST_F(SoundSynthTest, EffectsStartAndEndInSilence) {
    for (const auto& name : effectNames()) {
        const auto& s = sound(name).samples;
        // Has to be an ASSERT: the size is unsigned, so subtracting 44 from a shorter sound would
        // wrap to a huge index.
        ASSERT_GT(s.size(), 100u) << name;
        EXPECT_LE(std::abs(s.front()), 1e-3f) << name;
        EXPECT_LE(std::abs(s.back()), 1e-3f) << name;
        // The last millisecond is well on its way down, not cut off at full level.
        for (std::size_t i = s.size() - 44; i < s.size(); ++i)
            EXPECT_LE(std::abs(s[i]), 0.05f) << name << " at sample " << i;
    }
}

TEST_F(SoundSynthTest, MusicLoopsAreLongAndWrapWithoutAJump) {
    for (const auto& name : kMusic) {
        const Wav& w = sound(name);
        const auto& s = w.samples;
        const double seconds = static_cast<double>(s.size()) / w.rate;
        EXPECT_GE(seconds, 30.0) << name;
        EXPECT_LE(seconds, 60.0) << name;
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 90th percentile of the steps between neighbouring samples. The jump from the last
        // sample back to the first may be no larger, so the limit adapts to how lively each piece
        // is.
        const float typical = steps[steps.size() * 9 / 10];
        EXPECT_LE(std::abs(s.front() - s.back()), typical) << name;
        // The sound is continuous through the wrap, not silent around it.
        EXPECT_GT(std::abs(s.front()) + std::abs(s.back()), 0.0f) << name;
    }
}

TEST_F(SoundSynthTest, EffectsShareOneLoudnessAndMusicSitsBelow) {
    std::vector<double> single;
    for (const auto& name : effectNames())
        if (std::find(kGrant.begin(), kGrant.end(), name) == kGrant.end())
            single.push_back(art::loudnessDb(sound(name).samples, 44100));
    const auto [quietest, loudest] = std::minmax_element(single.begin(), single.end());
    // The iterators have to be read before the sort below, which puts other values in the places
    // they point to.
    EXPECT_LE(*loudest - *quietest, 2.0);
    std::sort(single.begin(), single.end());
    // The median, so one unusually loud or quiet effect does not move the range allowed for the
    // music.
    const double typical = single[single.size() / 2];
    for (const auto& name : kMusic) {
        const double music = art::loudnessDb(sound(name).samples, 22050);
        EXPECT_LE(music, typical - 3.0) << name;
        EXPECT_GE(music, typical - 10.0) << name;
    }
}

TEST_F(SoundSynthTest, GrantSoundsPlayedTogetherSoundAsOneEffectAndDoNotClip) {
    std::vector<float> mix;
    for (const auto& name : kGrant) {
        const auto& s = sound(name).samples;
        // Grows the mix to the longest sound so far, with silence as padding; max keeps a shorter
        // sound from cutting it.
        mix.resize(std::max(mix.size(), s.size()), 0.0f);
        for (std::size_t i = 0; i < s.size(); ++i) mix[i] += s[i];
    }
    // Below 0 dB means that the plain sum, with no gain reduction, stays under full scale.
    EXPECT_LT(peakDb(mix), 0.0);
    EXPECT_NEAR(art::loudnessDb(mix, 44100), art::loudnessDb(sound("sound1").samples, 44100), 3.0);
}

TEST_F(SoundSynthTest, NoTwoSoundsAreAlike) {
    std::vector<std::string> names = effectNames();
    names.insert(names.end(), kMusic.begin(), kMusic.end());
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const Wav& a = sound(names[i]);
            const Wav& b = sound(names[j]);
            EXPECT_NE(a.bytes, b.bytes) << names[i] << " " << names[j];
            // At different rates the same index is a different moment, so a sample-by-sample
            // comparison would mean nothing.
            if (a.rate != b.rate) continue;
            // Normalised correlation: near 1 would mean one sound is a scaled copy of the other.
            const std::size_t n = std::min(a.samples.size(), b.samples.size());
            // Sums run over the shared length from the first sample. If b were a at half level, ab
            // would be 0.5 aa and bb 0.25 aa, giving 1 whatever the gain. The absolute value also
            // catches an inverted copy, and 1e-12 avoids dividing by zero on silence.
            double ab = 0, aa = 0, bb = 0;
            for (std::size_t k = 0; k < n; ++k) {
                ab += double(a.samples[k]) * b.samples[k];
                aa += double(a.samples[k]) * a.samples[k];
                bb += double(b.samples[k]) * b.samples[k];
            }
            EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb + 1e-12), 0.7)
                << names[i] << " " << names[j];
        }
    }
}

TEST_F(SoundSynthTest, SecondRunWritesTheSameBytes) {
    // A sibling folder, so the first run's files stay untouched for comparison.
    const fs::path again = dir().string() + "_again";
    art::writeSounds(again);
    for (const auto& [name, wav] : sounds())
        EXPECT_EQ(readBytes(again / (name + ".wav")), wav.bytes) << name;
    fs::remove_all(again);
}

}  // namespace

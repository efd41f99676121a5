/*
 * Renders single voices into plain buffers and checks their pitch, envelope and placement. Pitch
 * is measured by counting zero crossings, over windows that lie within the held part of the note.
 */
#include "art/sound/Voice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;

// Upward zero crossings per second over [from, to) samples.
double pitchOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // Each cycle crosses upward once, so 440 Hz over 0.9 s gives about 396 crossings, and 396 /
    // 0.9 = 440. One crossing more or less shifts that by about 1 Hz, hence the tolerances.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return crossings * double(kRate) / double(to - from);
}

std::vector<float> render(const art::Voice& v, std::size_t size, bool wrap = false, long at = 0) {
    std::vector<float> out(size, 0.0f);
    art::renderVoice(v, kRate, out, at, wrap, 1);
    return out;
}

TEST(Voice, EveryPitchedWaveSoundsAtItsFrequency) {
    for (art::Wave w : {art::Wave::Sine, art::Wave::Triangle, art::Wave::Square, art::Wave::Saw}) {
        const art::Voice v{.wave = w, .freq = 440, .hold = 1.0};
        const auto s = render(v, kRate * 2);
        EXPECT_NEAR(pitchOf(s, kRate / 10, kRate), 440, 6) << static_cast<int>(w);
    }
}

TEST(Voice, ArpeggioAndSlideMoveThePitch) {
    const art::Voice arp{.freq = 440, .hold = 1.0, .arp = {0, 12}, .arpStep = 0.5};
    const auto a = render(arp, kRate * 2);
    EXPECT_NEAR(pitchOf(a, kRate / 10, kRate / 2), 440, 8);
    // Twelve semitones double the frequency. The window starts 100 samples late to keep clear of
    // the change of step.
    EXPECT_NEAR(pitchOf(a, kRate / 2 + 100, kRate), 880, 8);

    const art::Voice up{.freq = 440, .slide = 1.0, .hold = 1.0};
    const auto u = render(up, kRate * 2);
    EXPECT_GT(pitchOf(u, kRate * 3 / 4, kRate), 1.5 * pitchOf(u, kRate / 10, kRate / 4));
}

TEST(Voice, EnvelopeStartsAndEndsAtZeroAndWrapContinuesAtTheStart) {
    const art::Voice v{
        .wave = art::Wave::Square, .freq = 300, .attack = 0.01, .hold = 0.2, .release = 0.05};
    const auto s = render(v, kRate);
    const auto end = static_cast<std::size_t>(v.length() * kRate);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_LT(std::abs(s[end - 1]), 0.01f);
    EXPECT_EQ(s[end + 10], 0.0f);

    // The buffer is exactly one voice long and the start is halfway in, so the second half must
    // wrap: with a length of 10, sample 7 lands at index 2.
    const auto wrapped = render(v, end, true, static_cast<long>(end / 2));
    for (std::size_t i = 0; i < end; ++i) ASSERT_FLOAT_EQ(wrapped[(i + end / 2) % end], s[i]) << i;
}

}  // namespace

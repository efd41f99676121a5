#include "art/sound/Mastering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;

std::vector<float> sine(double amplitude, double seconds, double hz = 440) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / kRate));
    return s;
}

float peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

TEST(Mastering, LoudnessOfKnownSignals) {
    EXPECT_NEAR(art::loudnessDb(sine(1.0, 0.5), kRate), -3.01, 0.1);
    EXPECT_NEAR(art::loudnessDb(sine(0.5, 0.5), kRate), -9.03, 0.1);
    // Silence after the sound does not count: a ringing tail must not make an effect "quiet".
    std::vector<float> padded = sine(0.5, 0.5);
    padded.resize(padded.size() + 3 * kRate, 0.0f);
    EXPECT_NEAR(art::loudnessDb(padded, kRate), -9.03, 0.3);
    EXPECT_LT(art::loudnessDb(std::vector<float>(kRate, 0.0f), kRate), -100);
    EXPECT_LT(art::loudnessDb({}, kRate), -100);
}

TEST(Mastering, NormaliseReachesTheTargetAndStaysUnderTheCeiling) {
    std::vector<float> quiet = sine(0.01, 0.5);
    art::normalise(quiet, kRate, -16, -1);
    EXPECT_NEAR(art::loudnessDb(quiet, kRate), -16, 0.1);

    // A square wave asked to be very loud bends toward the ceiling but never reaches it.
    std::vector<float> square(kRate / 2);
    for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 0.3f : -0.3f;
    art::normalise(square, kRate, 0, -1);
    EXPECT_LT(peak(square), std::pow(10.0, -1.0 / 20.0));
    EXPECT_GT(peak(square), 0.75 * std::pow(10.0, -1.0 / 20.0));
}

TEST(Mastering, FadesAndDcRemovalLeaveSilentEnds) {
    std::vector<float> s(kRate / 4, 0.5f);  // a constant offset, the worst case for a click
    art::removeDc(s, kRate);
    EXPECT_LT(std::abs(s.back()), 0.05f);
    std::vector<float> tone = sine(0.8, 0.25, 1000);
    art::fadeEnds(tone, kRate, 0.002, 0.01);
    EXPECT_EQ(tone.front(), 0.0f);
    EXPECT_EQ(tone.back(), 0.0f);
    EXPECT_GT(peak({tone.begin() + kRate / 20, tone.end() - kRate / 20}), 0.7f);

    std::vector<float> ringing(kRate / 10, 0.5f);
    ringing.resize(ringing.size() + kRate, 0.0005f);  // a long, inaudible tail
    art::trimSilence(ringing, kRate);
    EXPECT_EQ(ringing.size(), static_cast<std::size_t>(kRate / 10 + kRate / 50));
}

}  // namespace

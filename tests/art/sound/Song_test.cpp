#include "art/sound/Song.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRate = 22050;

float peakIn(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Two bars at 120 beats a minute; one long note starts on the last beat.
art::Song lateNote(double reverb) {
    art::Song song{.bpm = 120, .bars = 2, .reverbMix = reverb};
    song.instruments = {{.wave = art::Wave::Triangle,
                         .attack = 0.01,
                         .decay = 0.05,
                         .sustain = 0.8,
                         .release = 0.2}};
    song.notes = {{.beat = 7, .beats = 2, .midi = 69}};
    return song;
}

TEST(Song, LoopIsExactlyItsBarsAndWrapsTheTailIntoTheStart) {
    const std::vector<float> loop = art::renderSong(lateNote(0), kRate, true, 1);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(4.0 * kRate));
    // The note began half a second before the end and goes on for about 0.7 s more.
    EXPECT_GT(peakIn(loop, 0, kRate / 4), 0.5f);
    EXPECT_EQ(peakIn(loop, kRate, 3 * kRate), 0.0f);
    EXPECT_LT(std::abs(loop.front() - loop.back()), 0.2f);
}

TEST(Song, LoopedReverbRingsIntoTheStart) {
    art::Song song = lateNote(0.5);
    song.notes = {{.beat = 7, .beats = 0.5, .midi = 69}};
    const std::vector<float> loop = art::renderSong(song, kRate, true, 1);
    // The dry note is over after 0.5 s; what sounds then is the room from the loop's end.
    EXPECT_GT(peakIn(loop, kRate / 2, kRate), 1e-3f);
}

TEST(Song, OneShotRunsOnUntilItsTailsFade) {
    const std::vector<float> once = art::renderSong(lateNote(0.3), kRate, false, 1);
    ASSERT_GT(once.size(), static_cast<std::size_t>(4.5 * kRate));
    EXPECT_EQ(peakIn(once, 0, kRate), 0.0f);
    EXPECT_GT(peakIn(once, 4 * kRate, once.size()), 0.1f);
    EXPECT_LT(std::abs(once.back()), 0.01f);
}

}  // namespace

/*
 * Checks how SongBuilder turns scale degrees and pattern strings into timed notes. Each case
 * builds into a fresh Song with middle C, 60, as its base note, then reads the song's note list in
 * the order the notes were added. Bars are four beats long, and pattern steps are given in beats.
 */
#include "art/sound/SongBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(SongBuilder, ScaleDegreesFollowTheMajorScaleAcrossOctaves) {
    art::Song song;
    art::SongBuilder b(song, 60);
    const struct {
        int degree;
        int midi;
    } cases[] = {{0, 60},  {2, 64},  {4, 67},  {6, 71},  {7, 72},  {9, 76},
                 {-1, 59}, {-3, 55}, {-7, 48}, {-8, 47}, {-14, 36}};
    // Negative degrees round down to the octave below: -8 is two octaves down plus the seventh, so
    // 60 - 24 + 11 = 47.
    for (const auto& c : cases) EXPECT_EQ(b.degree(c.degree), c.midi) << c.degree;
}

TEST(SongBuilder, MelodyHoldsAndRestsOnItsOwnNotes) {
    art::Song song;
    art::SongBuilder b(song, 60);
    b.comp(1, 0, {0}, "0 - - -", 1.0, 0, 1.0);
    // A line that starts with a hold must not lengthen the other instrument's note.
    b.melody(0, 1, "- 4 - . - 7", 0.5, 1.0);
    // Bar 1 starts at beat 4, so the 4 on the second half-beat step falls at 4.5, and its hold
    // makes it 1.0 long. The hold after the rest adds no note and lengthens none.
    ASSERT_EQ(song.notes.size(), 3u);
    EXPECT_DOUBLE_EQ(song.notes[0].beats, 4.0);
    EXPECT_EQ(song.notes[1].midi, 67);
    EXPECT_DOUBLE_EQ(song.notes[1].beat, 4.5);
    EXPECT_DOUBLE_EQ(song.notes[1].beats, 1.0);
    EXPECT_EQ(song.notes[2].midi, 72);
    EXPECT_DOUBLE_EQ(song.notes[2].beat, 6.5);
    EXPECT_THROW(b.melody(0, 0, "4 x", 0.5, 1.0), std::invalid_argument);
}

TEST(SongBuilder, CompBuildsChordsOnEachRoot) {
    art::Song song;
    art::SongBuilder b(song, 60);
    b.comp(0, 2, {0, 4}, "c - 1 .", 1.0, -1, 1.0);
    ASSERT_EQ(song.notes.size(), 8u);
    // Bar 2 on C: C E G held two beats, then the third; bar 3 on G: G B D, then the third.
    const int midi[] = {48, 52, 55, 52, 55, 59, 62, 59};
    const double beat[] = {8, 8, 8, 10, 12, 12, 12, 14};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(song.notes[i].midi, midi[i]) << i;
        EXPECT_DOUBLE_EQ(song.notes[i].beat, beat[i]) << i;
    }
    EXPECT_DOUBLE_EQ(song.notes[0].beats, 2.0);
    EXPECT_DOUBLE_EQ(song.notes[3].beats, 1.0);
}

TEST(SongBuilder, DrumsRepeatTheirPatternPerBar) {
    art::Song song;
    art::SongBuilder b(song, 60);
    // The fourth hit is the x of bar 2's third beat: 8 + 2 = 10.
    b.drums(3, 1, 2, "x.o.", 1.0, 36, 1.0);
    ASSERT_EQ(song.notes.size(), 4u);
    EXPECT_DOUBLE_EQ(song.notes[3].beat, 10.0);
    EXPECT_DOUBLE_EQ(song.notes[1].velocity, 0.5);
    EXPECT_EQ(song.notes[2].instrument, 3);
}

}  // namespace

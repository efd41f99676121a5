#pragma once

#include <cstdint>
#include <vector>

#include "art/sound/Voice.h"

namespace art {

// One note of a song: when (in beats), how long, which pitch and instrument, how strong.
struct Note {
    double beat = 0;
    double beats = 1;
    int midi = 60;
    double velocity = 1;
    int instrument = 0;
};

// A piece for the sequencer. Instruments are voices whose pitch and length each note sets;
// an instrument with a sustain of 0 is percussive and keeps its own envelope.
struct Song {
    double bpm = 120;
    int beatsPerBar = 4;
    int bars = 4;
    std::vector<Voice> instruments = {};
    std::vector<Note> notes = {};
    double reverbMix = 0.2;
    double reverbRoom = 0.7;

    double seconds() const { return bars * beatsPerBar * 60.0 / bpm; }
};

// Renders the song. As a loop the result is exactly the song's length and every tail (of notes
// and of the reverb) wraps into the beginning, so the last sample flows into the first.
// Otherwise the result runs on until the tails have died away.
std::vector<float> renderSong(const Song& song, int rate, bool loop, std::uint32_t seed);

}  // namespace art

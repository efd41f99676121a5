/*
 * Describes three pieces of music as data: each function fills a Song with tempo, reverb and a
 * table of voices, has a SongBuilder add notes from text patterns, and returns the finished Song.
 * The local enum in each function numbers the entries of its instrument table, so the two lists
 * must keep the same order. Pattern length times step length must match the bars intended: eight
 * tokens of 0.5 fill a four-beat bar, and so do sixteen drum characters of 0.25. The kick and bell
 * voices are shared by all three pieces.
 */
#include "art/sound/Songs.h"

#include "art/sound/SongBuilder.h"

namespace art {
namespace {

using F = FilterMode;
using W = Wave;

// Works on a by-value copy, so the shared constant keeps its own level. The factor multiplies the
// existing gain: the kick's default 1.0 becomes 0.5 for the lobby.
Voice quieter(Voice v, double gain) {
    v.gain *= gain;
    return v;
}

// Instrument tables keep one voice to a few lines rather than one field to a line.
// clang-format off
// The kit every song shares; the kick's pitch comes from its note.
const Voice kKick{.freq = 0, .slide = -6, .attack = 0.001, .decay = 0.22, .sustain = 0, .hold = 0,
                  .release = 0.01};
// Sustain 0 makes the envelope reach silence when the decay ends, here 0.001 + 0.14 = 0.141 s, and
// the release then adds only silence. Both sustain and hold are written out because Voice defaults
// them to 0.7 and 0.1. Designated initialisers must follow the order of Voice's fields.
const Voice kSnare{.wave = W::Noise, .attack = 0.001, .decay = 0.14, .sustain = 0, .hold = 0,
                   .release = 0.01, .filter = F::BandPass, .cutoff = 1800, .resonance = 0.6,
                   .gain = 0.8};
const Voice kHat{.wave = W::Noise, .attack = 0.001, .decay = 0.035, .sustain = 0, .hold = 0,
                 .release = 0.01, .filter = F::HighPass, .cutoff = 8000, .gain = 0.35};
// No wave or filter is named, so Voice's defaults give a plain unfiltered sine; the long 0.9 s
// decay does the ringing.
const Voice kBell{.attack = 0.002, .decay = 0.9, .sustain = 0, .hold = 0, .release = 0.05,
                  .gain = 0.35};
// clang-format on

}  // namespace

// Layers enter by phrase: flute, piano, bass and shaker play from bar 0, kick and rim join at bar
// 4, and the bell is heard only in bars 8 to 11.
Song lobbyTune() {
    // Values are positions in the table below: Bass is 3 and so picks the fourth entry. Inserting
    // a voice there without a name here shifts the sound of every later part.
    enum { Flute, Piano, Pad, Bass, Kick, Rim, Shaker, Bell };
    Song song{.bpm = 84, .bars = 16, .reverbMix = 0.3, .reverbRoom = 0.75};
    // clang-format off
    song.instruments = {
        {.wave = W::Triangle, .vibratoDepth = 0.15, .vibratoRate = 5, .attack = 0.04, .decay = 0.1,
         .sustain = 0.8, .release = 0.25, .gain = 0.55},
        {.detuneCents = 4, .attack = 0.004, .decay = 0.8, .sustain = 0, .hold = 0, .release = 0.1,
         .gain = 0.3},
        {.wave = W::Saw, .detuneCents = 10, .attack = 0.5, .decay = 0.3, .sustain = 0.8,
         .release = 0.8, .filter = F::LowPass, .cutoff = 900, .gain = 0.12},
        {.wave = W::Triangle, .attack = 0.01, .decay = 0.2, .sustain = 0.7, .release = 0.15,
         .gain = 0.6},
        quieter(kKick, 0.5),
        {.wave = W::Noise, .attack = 0.001, .decay = 0.06, .sustain = 0, .hold = 0, .release = 0.01,
         .filter = F::BandPass, .cutoff = 2500, .resonance = 1.5, .gain = 0.3},
        kHat,
        kBell,
    };
    // clang-format on
    // I vi IV V, I vi ii V, IV V iii vi, ii V IV V: the last bar leads back into the first.
    const std::vector<int> roots = {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 3, 4};
    // MIDI note 65 is the F above middle C, the tonic of this piece.
    SongBuilder b(song, 65);
    const char* tune[] = {
        "4 - 2 - 0 - 2 4", "5 - - 4 2 - - .", "3 - 5 - 7 - 5 3", "4 - - - 1 - - .",
        "4 - 2 - 0 - 2 4", "5 - 7 - 9 - 7 5", "8 - 7 - 5 - 3 -", "4 - - - - - . .",
        "7 - 8 7 5 - 3 -", "6 - 7 6 4 - 1 -", "4 - 6 - 9 - 8 6", "7 - - - 5 - - .",
        "1 - 3 - 5 - 8 -", "7 - 6 - 4 - 6 -", "5 - 3 - 2 - 3 5", "4 - - - . . 1 2",
    };
    // The loop reads one string per bar, so the table needs at least 16 entries, matching
    // song.bars. The closing 1 2 of the last string climbs towards the 4 that opens the first when
    // the loop comes round.
    for (int bar = 0; bar < 16; ++bar) b.melody(Flute, bar, tune[bar], 0.5, 1.0);
    b.comp(Piano, 0, roots, "0 2 3 2 1 2 3 2", 0.5, -1, 1.0);
    b.comp(Bass, 0, roots, "0 - - - 2 - 0 -", 0.5, -2, 1.0);
    b.comp(Pad, 4, {5, 1, 4, 3, 4, 2, 5, 1, 4, 3, 4}, "c - - - - - - -", 0.5, -1, 1.0);
    b.comp(Pad, 15, {4}, "c - - - - - - -", 0.5, -1, 1.0);
    // A glockenspiel answers the flute in the third phrase.
    b.melody(Bell, 8, ". . . . 12 - 11 - . . . . 11 - 10 -", 0.5, 1.0);
    // Sixteen half-beat tokens span two bars, so this call covers bars 10 and 11, right after the
    // pair above.
    b.melody(Bell, 10, ". . . . 13 - 12 - . . . . 11 - 12 -", 0.5, 1.0);
    b.drums(Shaker, 0, 16, "o.x.o.x.o.x.o.x.", 0.25, 60, 1.0);
    b.drums(Kick, 4, 12, "x.......x..o....", 0.25, 45, 1.0);
    b.drums(Rim, 4, 12, "....x.......x...", 0.25, 60, 1.0);
    return song;
}

// Built from six four-bar phrases: an intro without the lead, theme A, theme B, the bridge, theme
// A again with the bell, and a coda. Moving a phrase means changing its chord roots, its melody
// bar offsets and the drum ranges together.
Song playTune() {
    enum { Lead, Pluck, Bass, Stab, Kick, Snare, Hat, Bell };
    Song song{.bpm = 128, .bars = 24, .reverbMix = 0.18, .reverbRoom = 0.6};
    // clang-format off
    song.instruments = {
        {.wave = W::Square, .vibratoDepth = 0.12, .vibratoRate = 5.5, .duty = 0.3, .attack = 0.01,
         .decay = 0.1, .sustain = 0.6, .release = 0.12, .filter = F::LowPass, .cutoff = 3000,
         .gain = 0.4},
        {.wave = W::Saw, .attack = 0.002, .decay = 0.25, .sustain = 0, .hold = 0, .release = 0.02,
         .filter = F::LowPass, .cutoff = 2200, .cutoffSweep = -3, .gain = 0.25},
        {.wave = W::Square, .attack = 0.005, .decay = 0.1, .sustain = 0.7, .release = 0.05,
         .filter = F::LowPass, .cutoff = 500, .gain = 0.55},
        {.wave = W::Saw, .detuneCents = 12, .attack = 0.005, .decay = 0.15, .sustain = 0.3,
         .release = 0.1, .filter = F::LowPass, .cutoff = 1500, .gain = 0.2},
        kKick,
        kSnare,
        kHat,
        kBell,
    };
    // clang-format on
    const std::vector<int> theme = {0, 4, 5, 3};
    // Six phrases of four roots give 24 entries, one for each bar of the song; bars 12 to 15, for
    // example, get 5, 3, 0, 4 under the bridge.
    std::vector<int> roots;
    for (const auto& phrase : {theme, theme, theme, {5, 3, 0, 4}, theme, {1, 3, 4, 4}})
        roots.insert(roots.end(), phrase.begin(), phrase.end());
    SongBuilder b(song, 67);
    const char* themeA[] = {"4 4 . 2 4 - 7 -", "6 - 4 . 1 - 4 -", "5 - 7 5 4 - 2 -",
                            "3 - 2 3 5 - . ."};
    const char* themeB[] = {"4 4 . 2 4 - 7 -", "8 - 6 . 4 - 6 -", "9 - 7 - 5 4 5 7",
                            "7 - - - . . 6 7"};
    const char* bridge[] = {"9 - - 8 7 - - -", "10 - - 9 7 - 5 -", "9 - - 7 11 - - -",
                            "10 - 9 - 8 - 6 -"};
    const char* coda[] = {"1 - 3 - 5 - 3 -", "5 - 7 - 10 - 7 -", "8 - 6 - 4 - 6 -",
                          "8 - - - - - 6 -"};
    // One pass writes the same bar of every phrase, so notes are not added in time order: bar 4 is
    // followed by bars 8, 12, 16 and 20.
    for (int bar = 0; bar < 4; ++bar) {
        b.melody(Lead, 4 + bar, themeA[bar], 0.5, 1.0);
        b.melody(Lead, 8 + bar, themeB[bar], 0.5, 1.0);
        b.melody(Lead, 12 + bar, bridge[bar], 0.5, 1.0);
        b.melody(Lead, 16 + bar, themeA[bar], 0.5, 1.0);
        // Uses the lead's own numbers at 0.8 strength; the loop below then adds 12 semitones. That
        // loop touches only notes already in the song, so bell parts added after it would stay at
        // the lead's pitch.
        b.melody(Bell, 16 + bar, themeA[bar], 0.5, 0.8);
        b.melody(Lead, 20 + bar, coda[bar], 0.5, 1.0);
    }
    // The bell doubles the returning theme an octave higher.
    for (std::size_t i = 0; i < song.notes.size(); ++i)
        if (song.notes[i].instrument == Bell) song.notes[i].midi += 12;
    b.comp(Pluck, 0, roots, "0 1 2 4 2 1 0 1 0 1 2 4 2 1 2 1", 0.25, -1, 1.0);
    b.comp(Bass, 0, roots, "0 - 0 . 0 - 2 0", 0.5, -2, 1.0);
    // The first four roots are dropped because the part starts at bar 4, which keeps bar 4 on
    // roots[4].
    b.comp(Stab, 4, std::vector<int>(roots.begin() + 4, roots.end()), ". c . c . c . c", 0.5, -1,
           1.0);
    b.drums(Kick, 0, 24, "x...x...x...x...", 0.25, 50, 1.0);
    b.drums(Hat, 0, 24, "..x...x...x...x.", 0.25, 60, 1.0);
    // Lands on every eighth, including the off-beats already struck by the line above, so those
    // get two hat notes and stand out.
    b.drums(Hat, 4, 20, "o.o.o.o.o.o.o.o.", 0.25, 60, 0.6);
    // Stops after bar 22, leaving bar 23 to the fill alone.
    b.drums(Snare, 4, 19, "....x.......x...", 0.25, 60, 1.0);
    b.drums(Snare, 23, 1, "....x...x.x.xxxx", 0.25, 60, 0.9);  // a fill leads round to the top
    return song;
}

// Four bars of two beats at 132 a minute last 8 * 60 / 132, about 3.6 s. Each melody string
// therefore covers the whole piece: sixteen tokens of 0.5 make 8 beats.
Song titleJingle() {
    enum { Lead, Bell, Bass, Stab, Kick };
    Song song{.bpm = 132, .beatsPerBar = 2, .bars = 4, .reverbMix = 0.25, .reverbRoom = 0.6};
    // clang-format off
    song.instruments = {
        {.wave = W::Square, .vibratoDepth = 0.1, .vibratoRate = 6, .duty = 0.35, .attack = 0.005,
         .decay = 0.08, .sustain = 0.7, .release = 0.2, .filter = F::LowPass, .cutoff = 4000,
         .gain = 0.45},
        kBell,
        {.wave = W::Triangle, .attack = 0.005, .decay = 0.1, .sustain = 0.7, .release = 0.15,
         .gain = 0.6},
        {.wave = W::Saw, .detuneCents = 10, .attack = 0.01, .decay = 0.2, .sustain = 0.5,
         .release = 0.4, .filter = F::LowPass, .cutoff = 2200, .gain = 0.25},
        kKick,
    };
    // clang-format on
    const std::vector<int> roots = {0, 3, 4, 0};
    SongBuilder b(song, 72);
    b.melody(Lead, 0, "0 2 4 7 5 - 9 - 8 - 6 4 7 - - -", 0.5, 1.0);
    // Each number is the lead's plus 7, one octave up in a seven-note scale: 0 2 4 7 becomes 7 9
    // 11 14. A change to the lead needs the same change here.
    b.melody(Bell, 0, "7 9 11 14 12 - 16 - 15 - 13 11 14 - - -", 0.5, 0.7);
    b.comp(Bass, 0, roots, "0 - 0 2", 0.5, -2, 1.0);
    b.comp(Stab, 0, roots, "c - . c", 0.5, -1, 1.0);
    b.drums(Kick, 0, 3, "x...x...", 0.25, 50, 1.0);
    // The last bar has its own pattern, with just the downbeat under the final note.
    b.drums(Kick, 3, 1, "x.......", 0.25, 50, 1.0);
    return song;
}

}  // namespace art

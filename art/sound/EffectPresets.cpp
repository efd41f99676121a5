#include "art/sound/EffectPresets.h"

#include "art/sound/Pitch.h"

namespace art {
namespace {

using F = FilterMode;
using W = Wave;

// A short airy burst: the body of every whoosh and the transient of pops and clinks.
Voice noiseBurst(F filter, double cutoff, double sweep, double attack, double decay, double release,
                 double gain, double start = 0) {
    return {.wave = W::Noise,
            .attack = attack,
            .decay = decay,
            .sustain = 0.3,
            .hold = 0,
            .release = release,
            .filter = filter,
            .cutoff = cutoff,
            .cutoffSweep = sweep,
            .resonance = 1.2,
            .gain = gain,
            .start = start};
}

// A struck, decaying tone: bells, chimes and marimba-like ticks.
Voice bell(double note, double decay, double gain, double start = 0, W wave = W::Sine) {
    return {.wave = wave,
            .freq = midiHz(note),
            .attack = 0.002,
            .decay = decay,
            .sustain = 0,
            .hold = 0,
            .release = 0.02,
            .gain = gain,
            .start = start};
}

// A held tone of a chord.
Voice chordTone(W wave, double note, double hold, double gain, double start = 0) {
    return {.wave = wave,
            .freq = midiHz(note),
            .detuneCents = 8,
            .attack = 0.01,
            .decay = 0.15,
            .sustain = 0.6,
            .hold = hold,
            .release = 0.35,
            .filter = F::LowPass,
            .cutoff = 3500,
            .cutoffSweep = -0.8,
            .gain = gain,
            .start = start};
}

// The tables keep one preset to a few lines, which reads better than one field to a line.
// clang-format off
std::vector<std::pair<std::string, Effect>> commonSounds() {
    return {
        // pop-open: a bubble that bursts upward
        {"csound0",
         {.voices = {{.freq = 380, .slide = 4.0, .attack = 0.002, .decay = 0.05, .sustain = 0.4,
                      .hold = 0.02, .release = 0.05},
                     bell(96, 0.05, 0.25, 0.01, W::Triangle)}}},
        // click: a crisp, short tick
        {"csound1",
         {.voices = {{.wave = W::Square, .freq = 1800, .duty = 0.3, .attack = 0.001, .decay = 0.025,
                      .sustain = 0, .hold = 0, .release = 0.01, .filter = F::LowPass,
                      .cutoff = 5000, .gain = 0.6},
                     bell(81, 0.04, 0.6)}}},
        // warning: two falling tones, rounded by a low-pass so they alert without hurting
        {"csound2",
         {.voices = {{.wave = W::Square, .freq = midiHz(74), .attack = 0.005, .decay = 0.03,
                      .sustain = 0.8, .hold = 0.1, .release = 0.05, .filter = F::LowPass,
                      .cutoff = 1800},
                     {.wave = W::Square, .freq = midiHz(70), .attack = 0.005, .decay = 0.03,
                      .sustain = 0.8, .hold = 0.12, .release = 0.08, .filter = F::LowPass,
                      .cutoff = 1600, .start = 0.17}}}},
        // start: a quick rising major arpeggio
        {"csound3",
         {.voices = {{.wave = W::Square, .freq = midiHz(72), .duty = 0.25, .attack = 0.003,
                      .decay = 0.05, .sustain = 0.6, .hold = 0.25, .release = 0.12,
                      .arp = {0, 4, 7, 12}, .arpStep = 0.07, .filter = F::LowPass, .cutoff = 5000}},
          .echoDelay = 0.09, .echoFeedback = 0.3, .echoMix = 0.3}},
        // game over: a descending minor line that sinks and darkens
        {"csound4",
         {.voices = {{.wave = W::Saw, .freq = midiHz(67), .slide = -0.3, .vibratoDepth = 0.2,
                      .vibratoRate = 5, .attack = 0.01, .decay = 0.1, .sustain = 0.7, .hold = 0.6,
                      .release = 0.3, .arp = {0, -4, -7, -12}, .arpStep = 0.18,
                      .filter = F::LowPass, .cutoff = 1800, .cutoffSweep = -1}}}},
        // game over, second form: a sad trombone-like slide
        {"csound5",
         {.voices = {{.wave = W::Triangle, .freq = 440, .slide = -1.1, .vibratoDepth = 0.8,
                      .vibratoRate = 7, .attack = 0.02, .decay = 0.1, .sustain = 0.8, .hold = 0.6,
                      .release = 0.3},
                     {.wave = W::Saw, .freq = 220, .slide = -1.1, .vibratoDepth = 0.8,
                      .vibratoRate = 7, .attack = 0.02, .decay = 0.1, .sustain = 0.8, .hold = 0.6,
                      .release = 0.3, .filter = F::LowPass, .cutoff = 900, .gain = 0.4}}}},
        // mascot laugh: staccato "ha-ha-ha" stepping down through a vowel-like band-pass
        {"csound6",
         {.voices = {{.wave = W::Square, .freq = midiHz(76), .vibratoDepth = 0.7, .vibratoRate = 14,
                      .duty = 0.4, .attack = 0.005, .decay = 0.05, .sustain = 0.9, .hold = 0.5,
                      .release = 0.08, .arp = {5, 4, 3, 2, 1, 0}, .arpStep = 0.095, .gate = 0.55,
                      .filter = F::BandPass, .cutoff = 1500, .resonance = 1.5}}}},
        // mascot cry: a wavering, falling "waah"
        {"csound7",
         {.voices = {{.wave = W::Saw, .freq = 700, .slide = -0.9, .vibratoDepth = 0.9,
                      .vibratoRate = 6, .detuneCents = 10, .attack = 0.06, .decay = 0.1,
                      .sustain = 0.8, .hold = 0.6, .release = 0.3, .filter = F::LowPass,
                      .cutoff = 1400, .resonance = 2.0}}}},
        // rank: three bright bells
        {"csound8",
         {.voices = {bell(88, 0.4, 0.6), bell(91, 0.4, 0.6, 0.07), bell(96, 0.6, 0.6, 0.14),
                     bell(100, 0.3, 0.15, 0.14, W::Triangle)}, .echoDelay = 0.12,
          .echoFeedback = 0.35, .echoMix = 0.35}},
        // level up: a fast two-octave square arpeggio whose pulse narrows as it climbs
        {"csound9",
         {.voices = {{.wave = W::Square, .freq = midiHz(72), .duty = 0.5, .dutySweep = -0.3,
                      .attack = 0.003, .decay = 0.05, .sustain = 0.6, .hold = 0.4, .release = 0.2,
                      .arp = {0, 4, 7, 12, 16, 19, 24}, .arpStep = 0.06, .filter = F::LowPass,
                      .cutoff = 6000}}, .echoDelay = 0.1,
          .echoFeedback = 0.3, .echoMix = 0.3}},
        // level up, second form: a slower brassy fanfare in thirds
        {"csound10",
         {.voices = {{.wave = W::Saw, .freq = midiHz(67), .vibratoDepth = 0.15, .vibratoRate = 5.5,
                      .attack = 0.01, .decay = 0.08, .sustain = 0.7, .hold = 0.55, .release = 0.3,
                      .arp = {0, 5, 9, 12}, .arpStep = 0.12, .filter = F::LowPass, .cutoff = 2800},
                     {.wave = W::Square, .freq = midiHz(64), .attack = 0.01, .decay = 0.08,
                      .sustain = 0.7, .hold = 0.55, .release = 0.3, .arp = {0, 5, 8, 12},
                      .arpStep = 0.12, .filter = F::LowPass, .cutoff = 2200, .gain = 0.5}},
          .echoDelay = 0.13, .echoFeedback = 0.25, .echoMix = 0.25}},
        // clear: a swelling major chord with a shimmer on top
        {"csound11",
         {.voices = {chordTone(W::Triangle, 72, 0.4, 0.5),
                     chordTone(W::Triangle, 76, 0.37, 0.5, 0.03),
                     chordTone(W::Triangle, 79, 0.34, 0.5, 0.06),
                     chordTone(W::Square, 84, 0.31, 0.25, 0.09),
                     noiseBurst(F::HighPass, 6000, 0, 0.1, 0.3, 0.4, 0.15)}, .echoDelay = 0.11,
          .echoFeedback = 0.3, .echoMix = 0.3}},
    };
}

std::vector<std::pair<std::string, Effect>> playSounds() {
    return {
        // character equipped: a thump into the slot, then a rising fifth
        {"sound0",
         {.voices = {{.freq = 240, .slide = -4, .attack = 0.001, .decay = 0.06, .sustain = 0,
                      .hold = 0, .release = 0.02},
                     {.wave = W::Square, .freq = midiHz(76), .duty = 0.35, .attack = 0.002,
                      .decay = 0.08, .sustain = 0.3, .hold = 0.06, .release = 0.08,
                      .arp = {0, 7}, .arpStep = 0.06, .filter = F::LowPass, .cutoff = 3000,
                      .gain = 0.6, .start = 0.02},
                     noiseBurst(F::BandPass, 2500, 0, 0.001, 0.02, 0.01, 0.5)}}},
        // merge: a round pop that blooms into a bright fourth-up ding
        {"sound1",
         {.voices = {{.freq = midiHz(76), .attack = 0.002, .decay = 0.12, .sustain = 0.25,
                      .hold = 0.02, .release = 0.1, .arp = {0, 5}, .arpStep = 0.04},
                     {.wave = W::Square, .freq = midiHz(88), .duty = 0.25, .attack = 0.002,
                      .decay = 0.1, .sustain = 0, .hold = 0, .release = 0.02, .filter = F::LowPass,
                      .cutoff = 5000, .gain = 0.25, .start = 0.04},
                     noiseBurst(F::BandPass, 4000, 0, 0.001, 0.015, 0.01, 0.3)}, .echoDelay = 0.07,
          .echoFeedback = 0.2, .echoMix = 0.2}},
        // move: a soft whoosh, a band of noise sweeping upward
        {"sound2",
         {.voices = {{.wave = W::Noise, .attack = 0.04, .decay = 0.05, .sustain = 0.6, .hold = 0.03,
                      .release = 0.08, .filter = F::BandPass, .cutoff = 450, .cutoffSweep = 7,
                      .resonance = 1.5}}}},
        // move in fever: a brighter whoosh with a rising tonal streak
        {"sound3",
         {.voices = {{.wave = W::Noise, .attack = 0.03, .decay = 0.05, .sustain = 0.6, .hold = 0.04,
                      .release = 0.09, .filter = F::BandPass, .cutoff = 800, .cutoffSweep = 9,
                      .resonance = 2.5},
                     {.wave = W::Saw, .freq = 300, .slide = 2.5, .vibratoDepth = 0.5,
                      .vibratoRate = 20, .attack = 0.03, .decay = 0.05, .sustain = 0.6,
                      .hold = 0.04, .release = 0.09, .filter = F::LowPass, .cutoff = 2500,
                      .gain = 0.3}}}},
        // fever start: a climbing detuned arpeggio over a noise riser and a pumping bass
        {"sound4",
         {.voices = {{.wave = W::Saw, .freq = midiHz(60), .vibratoDepth = 0.15, .vibratoRate = 6,
                      .detuneCents = 12, .attack = 0.01, .decay = 0.1, .sustain = 0.8, .hold = 0.7,
                      .release = 0.3, .arp = {0, 4, 7, 12, 16, 19, 24, 28}, .arpStep = 0.07,
                      .filter = F::LowPass, .cutoff = 1800, .cutoffSweep = 1.5},
                     {.wave = W::Noise, .attack = 0.5, .decay = 0.1, .sustain = 0.5, .hold = 0.1,
                      .release = 0.3, .filter = F::HighPass, .cutoff = 2000, .cutoffSweep = 1,
                      .gain = 0.12},
                     {.wave = W::Square, .freq = midiHz(36), .attack = 0.005, .decay = 0.1,
                      .sustain = 0.6, .hold = 0.6, .release = 0.2, .arp = {0, 12, 0, 12, 0, 12},
                      .arpStep = 0.14, .gate = 0.8, .filter = F::LowPass, .cutoff = 700,
                      .gain = 0.45}}, .echoDelay = 0.11, .echoFeedback = 0.35, .echoMix = 0.3}},
        // undo: a rewinding tone sliding down with a reversed whoosh
        {"sound5",
         {.voices = {{.wave = W::Triangle, .freq = 900, .slide = -1.6, .vibratoDepth = 0.6,
                      .vibratoRate = 18, .attack = 0.01, .decay = 0.05, .sustain = 0.8,
                      .hold = 0.15, .release = 0.1},
                     {.wave = W::Noise, .attack = 0.2, .decay = 0.01, .sustain = 1, .hold = 0,
                      .release = 0.04, .filter = F::BandPass, .cutoff = 2500, .cutoffSweep = -3,
                      .gain = 0.5}}}},
        // pass: two light hops upward
        {"sound6",
         {.voices = {{.wave = W::Triangle, .freq = midiHz(79), .attack = 0.003, .decay = 0.05,
                      .sustain = 0.7, .hold = 0.12, .release = 0.05, .arp = {0, 7}, .arpStep = 0.09,
                      .gate = 0.7}}}},
        // time up, title reveal and the Remove strike: a deep impact with a chord stab
        {"sound7",
         {.voices = {{.freq = 180, .slide = -3, .attack = 0.002, .decay = 0.1, .sustain = 0.6,
                      .hold = 0.15, .release = 0.4},
                     noiseBurst(F::LowPass, 3000, -3, 0.002, 0.15, 0.3, 0.7),
                     chordTone(W::Square, 60, 0.2, 0.3),
                     chordTone(W::Square, 67, 0.2, 0.3)}, .echoDelay = 0.15, .echoFeedback = 0.3,
          .echoMix = 0.25}},
        // title light: a pentatonic glitter climbing high
        {"sound8",
         {.voices = {{.freq = midiHz(84), .vibratoDepth = 0.1, .vibratoRate = 8, .attack = 0.005,
                      .decay = 0.05, .sustain = 0.6, .hold = 0.5, .release = 0.3,
                      .arp = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24}, .arpStep = 0.05},
                     {.wave = W::Noise, .attack = 0.2, .decay = 0.1, .sustain = 0.5, .hold = 0.3,
                      .release = 0.3, .filter = F::HighPass, .cutoff = 8000, .gain = 0.12}},
          .echoDelay = 0.09, .echoFeedback = 0.45, .echoMix = 0.4}},
        // popup open: an upward swish with a rising tone
        {"sound9",
         {.voices = {noiseBurst(F::BandPass, 800, 4, 0.03, 0.06, 0.05, 0.6),
                     {.freq = 400, .slide = 1.5, .attack = 0.02, .decay = 0.05, .sustain = 0.5,
                      .hold = 0.03, .release = 0.06, .gain = 0.5}}}},
        // popup close: the same swish turned downward
        {"sound10",
         {.voices = {noiseBurst(F::BandPass, 2400, -4, 0.03, 0.06, 0.05, 0.6),
                     {.freq = 700, .slide = -1.5, .attack = 0.02, .decay = 0.05, .sustain = 0.5,
                      .hold = 0.03, .release = 0.06, .gain = 0.5}}}},
        // attendance or continue: a friendly two-note chime
        {"sound11",
         {.voices = {bell(79, 0.45, 0.6), bell(79, 0.2, 0.2, 0, W::Triangle),
                     bell(84, 0.6, 0.6, 0.1), bell(84, 0.25, 0.2, 0.1, W::Triangle)},
          .echoDelay = 0.1, .echoFeedback = 0.3, .echoMix = 0.3}},
        // Fix item: a metallic lock clack with a ringing ping
        {"sound12",
         {.voices = {{.wave = W::Square, .freq = 220, .duty = 0.3, .attack = 0.001, .decay = 0.06,
                      .sustain = 0, .hold = 0, .release = 0.02, .filter = F::LowPass,
                      .cutoff = 2000},
                     noiseBurst(F::HighPass, 3000, 0, 0.001, 0.03, 0.02, 0.5),
                     bell(93, 0.25, 0.35, 0.01),
                     bell(100, 0.15, 0.15, 0.01)}}},
        // Start fruit placed: a falling plop and a small sparkle
        {"sound13",
         {.voices = {{.freq = 900, .slide = -3, .attack = 0.002, .decay = 0.1, .sustain = 0.2,
                      .hold = 0.02, .release = 0.06},
                     bell(96, 0.15, 0.3, 0.05, W::Triangle)}}},
        // ready "go": a bold open fifth with a lift
        {"sound14",
         {.voices = {{.wave = W::Square, .freq = midiHz(72), .slide = 0.1, .attack = 0.005,
                      .decay = 0.1, .sustain = 0.7, .hold = 0.25, .release = 0.2,
                      .filter = F::LowPass, .cutoff = 4000, .gain = 0.5},
                     {.wave = W::Square, .freq = midiHz(79), .slide = 0.1, .duty = 0.3,
                      .attack = 0.005, .decay = 0.1, .sustain = 0.7, .hold = 0.25, .release = 0.2,
                      .filter = F::LowPass, .cutoff = 4000, .gain = 0.5},
                     chordTone(W::Triangle, 84, 0.25, 0.4)}, .echoDelay = 0.12, .echoFeedback = 0.3,
          .echoMix = 0.3}},
        // gold box: two coin chimes and a glint
        {"sound15",
         {.voices = {{.wave = W::Square, .freq = midiHz(83), .attack = 0.001, .decay = 0.05,
                      .sustain = 0.5, .hold = 0.12, .release = 0.2, .arp = {0, 5}, .arpStep = 0.07,
                      .filter = F::LowPass, .cutoff = 6000, .gain = 0.6},
                     {.wave = W::Square, .freq = midiHz(88), .attack = 0.001, .decay = 0.05,
                      .sustain = 0.5, .hold = 0.12, .release = 0.25, .arp = {0, 5}, .arpStep = 0.07,
                      .filter = F::LowPass, .cutoff = 6000, .gain = 0.5, .start = 0.14},
                     noiseBurst(F::HighPass, 7000, 0, 0.05, 0.2, 0.2, 0.12, 0.1)}, .echoDelay = 0.1,
          .echoFeedback = 0.3, .echoMix = 0.3}},
        // ruby box: a magical major-ninth arpeggio with a wide echo
        {"sound16",
         {.voices = {{.wave = W::Triangle, .freq = midiHz(76), .vibratoDepth = 0.15,
                      .vibratoRate = 5, .detuneCents = 7, .attack = 0.005, .decay = 0.05,
                      .sustain = 0.7, .hold = 0.55, .release = 0.4,
                      .arp = {0, 4, 7, 11, 14, 19, 23}, .arpStep = 0.07},
                     noiseBurst(F::HighPass, 9000, 0, 0.2, 0.3, 0.4, 0.1, 0.2)}, .echoDelay = 0.13,
          .echoFeedback = 0.5, .echoMix = 0.4}},
        // purchase complete: a register "cha-ching"
        {"sound17",
         {.voices = {noiseBurst(F::BandPass, 5000, 0, 0.001, 0.04, 0.02, 0.6),
                     noiseBurst(F::BandPass, 6000, 0, 0.001, 0.04, 0.02, 0.6, 0.06),
                     bell(100, 0.5, 0.5, 0.1), bell(105, 0.5, 0.4, 0.1), bell(112, 0.3, 0.15, 0.1)},
          .echoDelay = 0.09, .echoFeedback = 0.3, .echoMix = 0.25}},
        // result popup: a "ta-da", two pickup notes and a full chord
        {"sound18",
         {.voices = {{.wave = W::Saw, .freq = midiHz(67), .attack = 0.005, .decay = 0.05,
                      .sustain = 0.6, .hold = 0.03, .release = 0.04, .filter = F::LowPass,
                      .cutoff = 2500, .gain = 0.6},
                     {.wave = W::Saw, .freq = midiHz(72), .attack = 0.005, .decay = 0.05,
                      .sustain = 0.6, .hold = 0.03, .release = 0.04, .filter = F::LowPass,
                      .cutoff = 2500, .gain = 0.6, .start = 0.12},
                     chordTone(W::Saw, 72, 0.4, 0.4, 0.24),
                     chordTone(W::Saw, 76, 0.4, 0.4, 0.24),
                     chordTone(W::Saw, 79, 0.4, 0.4, 0.24),
                     chordTone(W::Triangle, 84, 0.4, 0.3, 0.24)}, .echoDelay = 0.12,
          .echoFeedback = 0.25, .echoMix = 0.25}},
        // level-up banner: a quick scale run that lands on a singing top note
        {"sound19",
         {.voices = {{.wave = W::Saw, .freq = midiHz(72), .vibratoDepth = 0.25, .vibratoRate = 6,
                      .detuneCents = 9, .attack = 0.005, .decay = 0.05, .sustain = 0.8, .hold = 0.7,
                      .release = 0.3, .arp = {0, 2, 4, 5, 7, 9, 11, 12}, .arpStep = 0.045,
                      .filter = F::LowPass, .cutoff = 3000, .resonance = 1.2}}, .echoDelay = 0.1,
          .echoFeedback = 0.3, .echoMix = 0.3}},
        // spare: a soft marimba tick
        {"sound20", {.voices = {bell(84, 0.15, 0.8), bell(108, 0.03, 0.2)}}},
        // mission goal cleared: an arpeggio that opens into a triumphant chord
        {"sound21",
         {.voices = {{.wave = W::Square, .freq = midiHz(72), .attack = 0.003, .decay = 0.04,
                      .sustain = 0.7, .hold = 0.25, .release = 0.05, .arp = {0, 4, 7, 12},
                      .arpStep = 0.08, .filter = F::LowPass, .cutoff = 5000, .gain = 0.6},
                     chordTone(W::Saw, 72, 0.5, 0.35, 0.32),
                     chordTone(W::Saw, 76, 0.5, 0.35, 0.32),
                     chordTone(W::Saw, 79, 0.5, 0.35, 0.32),
                     chordTone(W::Square, 84, 0.5, 0.25, 0.32),
                     noiseBurst(F::HighPass, 7000, 0, 0.1, 0.3, 0.4, 0.12, 0.32)},
          .echoDelay = 0.12, .echoFeedback = 0.3, .echoMix = 0.3}},
    };
}

// The ad-free grant plays these three together: glitter, a rising arpeggio and a warm chord,
// all in C major so that they sound as one. Each sits 4.8 dB (a third of the power) below the
// other effects, so that together they are as loud as one.
constexpr double kGrantLevel = -4.8;

std::vector<std::pair<std::string, Effect>> grantSounds() {
    return {
        {"SOUND_BUY0",
         {.voices = {{.freq = midiHz(84), .attack = 0.003, .decay = 0.05, .sustain = 0.7,
                      .hold = 0.5, .release = 0.2, .arp = {12, 19, 16, 24, 21, 28, 24, 31},
                      .arpStep = 0.06, .gate = 0.5},
                     noiseBurst(F::HighPass, 7000, 0, 0.1, 0.3, 0.4, 0.2)}, .echoDelay = 0.08,
          .echoFeedback = 0.5, .echoMix = 0.5, .levelDb = kGrantLevel}},
        {"SOUND_BUY1",
         {.voices = {{.wave = W::Triangle, .freq = midiHz(60), .attack = 0.005, .decay = 0.05,
                      .sustain = 0.7, .hold = 0.5, .release = 0.4, .arp = {0, 4, 7, 12, 16, 19, 24},
                      .arpStep = 0.08}}, .levelDb = kGrantLevel}},
        {"SOUND_BUY2",
         {.voices = {{.freq = midiHz(48), .detuneCents = 6, .attack = 0.05, .decay = 0.3,
                      .sustain = 0.6, .hold = 0.5, .release = 0.6},
                     {.freq = midiHz(55), .detuneCents = 6, .attack = 0.05, .decay = 0.3,
                      .sustain = 0.6, .hold = 0.5, .release = 0.6, .gain = 0.7},
                     {.wave = W::Triangle, .freq = midiHz(60), .detuneCents = 6, .attack = 0.05,
                      .decay = 0.3, .sustain = 0.6, .hold = 0.5, .release = 0.6, .gain = 0.6}},
          .levelDb = kGrantLevel}},
    };
}

// clang-format on

}  // namespace

std::vector<std::pair<std::string, Effect>> effectPresets() {
    auto all = commonSounds();
    for (auto& sounds : {playSounds(), grantSounds()})
        all.insert(all.end(), sounds.begin(), sounds.end());
    return all;
}

}  // namespace art

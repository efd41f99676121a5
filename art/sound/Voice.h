#pragma once

#include <cstdint>
#include <vector>

namespace art {

enum class Wave { Square, Saw, Sine, Triangle, Noise };
enum class FilterMode { None, LowPass, HighPass, BandPass };

// One synthesised tone: oscillator, pitch movement, envelope and filter.
// Effects are built from a few of these; music notes are instruments with a pitch and length.
struct Voice {
    Wave wave = Wave::Sine;
    double freq = 440.0;        // start pitch in Hz (ignored by noise)
    double slide = 0.0;         // pitch movement in octaves per second
    double vibratoDepth = 0;    // semitones
    double vibratoRate = 0;     // Hz
    double duty = 0.5;          // square pulse width
    double dutySweep = 0;       // pulse width change per second
    double detuneCents = 0;     // a second oscillator this far above thickens the tone
    double attack = 0.005;      // seconds
    double decay = 0.05;        // seconds from peak down to the sustain level
    double sustain = 0.7;       // level held after the decay
    double hold = 0.1;          // seconds at the sustain level
    double release = 0.1;       // seconds to silence
    std::vector<int> arp = {};  // semitone offsets, one per arpeggio step; the last one holds
    double arpStep = 0;         // seconds per arpeggio step
    double gate = 1.0;          // sounding fraction of each arpeggio step (below 1: staccato)
    FilterMode filter = FilterMode::None;
    double cutoff = 2000;    // Hz
    double cutoffSweep = 0;  // octaves per second
    double resonance = 0.7;  // filter Q
    double gain = 1.0;
    double start = 0;  // seconds from the beginning of the sound

    double length() const { return attack + decay + hold + release; }
};

// Adds the voice into out, beginning at sample offset. With wrap, samples past the end
// continue at the beginning, so a loop stays seamless. Noise is drawn from seed.
void renderVoice(const Voice& voice, int rate, std::vector<float>& out, long offset, bool wrap,
                 std::uint32_t seed);

}  // namespace art

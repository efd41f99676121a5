/*
 * Renders a Voice sample by sample and mixes it into a shared buffer. Oscillators feed the filter,
 * and envelope, step gate and gain then scale the result. Time runs from the voice's own start,
 * not the buffer's.
 */
#include "art/sound/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/sound/Oscillator.h"
#include "art/sound/StateVariableFilter.h"

namespace art {
namespace {

double envelope(const Voice& v, double t) {
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < v.decay) return 1.0 - (1.0 - v.sustain) * t / v.decay;
    t -= v.decay;
    if (t < v.hold) return v.sustain;
    t -= v.hold;
    if (v.release <= 0) return 0;
    const double x = std::min(t / v.release, 1.0);
    // The squared fall starts at the sustain level: from 0.8, half the release leaves 0.2.
    return v.sustain * (1.0 - x) * (1.0 - x);
}

// Short ramps at each edge of a staccato arpeggio step keep the steps free of clicks.
double stepGate(const Voice& v, double t) {
    if (v.arpStep <= 0 || v.gate >= 1.0) return 1.0;
    constexpr double ramp = 0.003;
    const double local = std::fmod(t, v.arpStep);
    const double on = v.gate * v.arpStep;
    // With steps of 0.1 s and gate 0.5, the second term turns negative after 0.05 s and the clamp
    // keeps the rest silent.
    return std::clamp(std::min(local / ramp, (on - local) / ramp), 0.0, 1.0);
}

double arpSemitones(const Voice& v, double t) {
    if (v.arp.empty() || v.arpStep <= 0) return 0;
    const auto step = static_cast<std::size_t>(t / v.arpStep);
    return v.arp[std::min(step, v.arp.size() - 1)];
}

}  // namespace

void renderVoice(const Voice& v, int rate, std::vector<float>& out, long offset, bool wrap,
                 std::uint32_t seed) {
    const long size = static_cast<long>(out.size());
    if (size == 0) return;
    const long count = static_cast<long>(std::ceil(v.length() * rate));
    Oscillator main(v.wave, seed);
    Oscillator second(v.wave, seed ^ 0x5bd1e995u);
    const double detune = std::exp2(v.detuneCents / 1200.0);
    StateVariableFilter filter(v.filter, rate);
    for (long i = 0; i < count; ++i) {
        long at = offset + i;
        if (wrap) {
            at %= size;
        } else if (at >= size) {
            break;
        }
        const double t = static_cast<double>(i) / rate;
        const double vibrato =
            v.vibratoDepth * std::sin(2.0 * std::numbers::pi * v.vibratoRate * t);
        // Slide counts octaves, arpeggio and vibrato semitones, hence the division by 12. A slide
        // of -6 leaves about 0.4 of the pitch after 0.22 s.
        const double freq = v.freq * std::exp2(v.slide * t + (arpSemitones(v, t) + vibrato) / 12.0);
        const double duty = v.duty + v.dutySweep * t;
        float s = main.next(freq, duty, rate);
        // Averaging keeps two oscillators within the range of one.
        if (v.detuneCents != 0) s = 0.5f * (s + second.next(freq * detune, duty, rate));
        s = filter.process(s, v.cutoff * std::exp2(v.cutoffSweep * t), v.resonance);
        // Adds rather than assigns, so overlapping voices and wrapped tails mix.
        out[at] += static_cast<float>(s * envelope(v, t) * stepGate(v, t) * v.gain);
    }
}

}  // namespace art

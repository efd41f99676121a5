/*
 * Turns a phase that runs from 0 to 1 and carries over between calls into one sample per call, so
 * the frequency can change midway without a jump in phase.
 */
#include "art/sound/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {
namespace {

// Correction that rounds off a step discontinuity at phase 0 over one sample.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::next(double freq, double duty, int rate) {
    // The bounds keep dt nonzero for the divisions in polyBlep and keep its two zones around the
    // wrap apart.
    const double dt = std::clamp(freq / rate, 1e-6, 0.49);
    const double t = _phase;
    _phase += dt;
    if (_phase >= 1.0) _phase -= 1.0;
    switch (_wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * t));
        case Wave::Triangle:
            return static_cast<float>(4.0 * std::abs(t - 0.5) - 1.0);
        case Wave::Saw:
            return static_cast<float>(2.0 * t - 1.0 - polyBlep(t, dt));
        case Wave::Square: {
            const double d = std::clamp(duty, 0.05, 0.95);
            double v = t < d ? 1.0 : -1.0;
            v += polyBlep(t, dt);
            // Shifting the phase by d puts the falling edge at 0, where the correction applies.
            v -= polyBlep(std::fmod(t + 1.0 - d, 1.0), dt);
            return static_cast<float>(v);
        }
        case Wave::Noise:
            return _noise.next();
    }
    return 0.0f;
}

}  // namespace art

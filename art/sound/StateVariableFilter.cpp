/*
 * Filters one sample per call, recomputing its coefficients from the given cutoff and carrying two
 * state values forward, so each sound needs its own object, fed in sample order.
 */
#include "art/sound/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

float StateVariableFilter::process(float in, double cutoff, double resonance) {
    if (_mode == FilterMode::None) return in;
    // The tangent below grows without bound towards half the sample rate, hence the 0.45 ceiling:
    // 9922.5 Hz at 22050 Hz.
    const double fc = std::clamp(cutoff, 20.0, 0.45 * _rate);
    const double g = std::tan(std::numbers::pi * fc / _rate);
    const double k = 1.0 / std::max(resonance, 0.1);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - _ic2;
    const double v1 = a1 * _ic1 + a2 * v3;
    const double v2 = _ic2 + a2 * _ic1 + a3 * v3;
    _ic1 = 2 * v1 - _ic1;
    _ic2 = 2 * v2 - _ic2;
    switch (_mode) {
        case FilterMode::LowPass:
            return static_cast<float>(v2);
        case FilterMode::HighPass:
            return static_cast<float>(in - k * v1 - v2);
        case FilterMode::BandPass:
            return static_cast<float>(v1);
        case FilterMode::None:
            break;
    }
    return in;
}

}  // namespace art

/*
 * Measures and shapes a finished sound held as a vector of samples, making whole passes over it.
 * The functions share no state and, apart from the measurement, change the samples in place.
 * Levelling builds on the measured loudness, so it needs the complete sound at once.
 */
#include "art/sound/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

double loudnessDb(const std::vector<float>& samples, int rate) {
    // Whole windows only, so that a short remainder at the end does not count as a window;
    // a sound shorter than one window is measured as a whole.
    const std::size_t window =
        std::min(samples.size(), std::max<std::size_t>(1, static_cast<std::size_t>(rate / 20)));
    std::vector<double> powers;
    for (std::size_t begin = 0; window > 0 && begin + window <= samples.size();
         begin += std::max<std::size_t>(1, window / 2)) {
        double sum = 0;
        for (std::size_t i = begin; i < begin + window; ++i) sum += double(samples[i]) * samples[i];
        powers.push_back(sum / static_cast<double>(window));
    }
    const double loudest = powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end());
    if (loudest <= 0) return -200;
    double sum = 0;
    int counted = 0;
    for (double p : powers) {
        // A power ratio of 0.01 is 20 dB down. The loudest window passes its own test, so counted
        // is at least 1 in the division below.
        if (p >= loudest * 0.01) {
            sum += p;
            ++counted;
        }
    }
    return 10.0 * std::log10(sum / counted);
}

void normalise(std::vector<float>& samples, int rate, double targetDb, double ceilingDb) {
    const double gain = std::pow(10.0, (targetDb - loudnessDb(samples, rate)) / 20.0);
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    // With a ceiling of 1.0 the knee is 0.75, and a scaled peak of 1.0 comes out near 0.94.
    const double knee = 0.75 * ceiling;
    for (float& s : samples) {
        const double x = s * gain;
        const double m = std::abs(x);
        // Above the knee the curve bends smoothly toward the ceiling without reaching it.
        const double y =
            m <= knee ? m : knee + (ceiling - knee) * std::tanh((m - knee) / (ceiling - knee));
        s = static_cast<float>(std::copysign(y, x));
    }
}

void removeDc(std::vector<float>& samples, int rate) {
    // At 44100 Hz this is about 0.997. A constant input adds no difference, so its output shrinks
    // by this factor with each sample.
    const double r = 1.0 - 2.0 * std::numbers::pi * 20.0 / rate;
    double prevIn = 0;
    double prevOut = 0;
    for (float& s : samples) {
        const double out = s - prevIn + r * prevOut;
        prevIn = s;
        prevOut = out;
        s = static_cast<float>(out);
    }
}

void trimSilence(std::vector<float>& samples, int rate) {
    std::size_t last = samples.size();
    while (last > 0 && std::abs(samples[last - 1]) < 0.001f) --last;
    // The minimum keeps resize from lengthening a sound that has under 20 ms after its last loud
    // sample.
    samples.resize(std::min(samples.size(), last + static_cast<std::size_t>(rate / 50)));
}

void fadeEnds(std::vector<float>& samples, int rate, double fadeIn, double fadeOut) {
    const auto n = static_cast<double>(samples.size());
    // At least one sample, so a fade of 0 does not divide by zero; the first and last samples
    // still become 0.
    const double in = std::max(1.0, fadeIn * rate);
    const double out = std::max(1.0, fadeOut * rate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double x = static_cast<double>(i);
        const double g = std::min({1.0, x / in, (n - 1.0 - x) / out});
        samples[i] = static_cast<float>(samples[i] * std::max(g, 0.0));
    }
}

}  // namespace art

/*
 * Mixes an effect's voices into one mono buffer, then runs the echo over the finished mix. The
 * buffer is sized up front for the last voice plus the echo's tail, because the echo only writes
 * within it.
 */
#include "art/sound/Effect.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// Time until repeats of the echo fall below about -50 dB.
double echoTail(const Effect& e) {
    if (e.echoMix <= 0 || e.echoDelay <= 0) return 0;
    const double fb = std::clamp(e.echoFeedback, 0.01, 0.9);
    // At feedback 0.5 this is 1 + 9 delays, so a 0.1 s delay adds 1 s. The clamp keeps the
    // logarithm finite and below zero.
    return e.echoDelay * (1.0 + std::ceil(std::log(0.003) / std::log(fb)));
}

void applyEcho(const Effect& e, int rate, std::vector<float>& out) {
    const auto delay = static_cast<std::size_t>(e.echoDelay * rate);
    if (e.echoMix <= 0 || delay == 0) return;
    std::vector<float> line(out.size(), 0.0f);
    float damped = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float back = i >= delay ? line[i - delay] : 0.0f;
        damped += 0.5f * (back - damped);  // repeats grow darker, like a room
        // Stored while out[i] is still dry; after the mix below, echoes would feed back twice.
        line[i] = out[i] + static_cast<float>(e.echoFeedback) * damped;
        out[i] += static_cast<float>(e.echoMix) * back;
    }
}

}  // namespace

std::vector<float> renderEffect(const Effect& effect, int rate, std::uint32_t seed) {
    double end = 0;
    for (const Voice& v : effect.voices) end = std::max(end, v.start + v.length());
    // The extra sample keeps the buffer non-empty even without voices.
    std::vector<float> out(static_cast<std::size_t>((end + echoTail(effect)) * rate) + 1, 0.0f);
    for (std::size_t i = 0; i < effect.voices.size(); ++i) {
        const Voice& v = effect.voices[i];
        renderVoice(v, rate, out, std::lround(v.start * rate), false,
                    seed * 7919u + static_cast<std::uint32_t>(i));
    }
    applyEcho(effect, rate, out);
    return out;
}

}  // namespace art

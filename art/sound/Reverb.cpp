/*
 * Runs each input sample through recirculating delay lines whose contents persist between calls,
 * so the output depends on earlier input and keeps ringing after it stops.
 */
#include "art/sound/Reverb.h"

namespace art {
namespace {

// Delay lengths at 44.1 kHz, mutually prime so that the echoes do not pile up into a pitch.
constexpr std::size_t kCombDelays[] = {1116, 1188, 1277, 1356};
constexpr std::size_t kAllPassDelays[] = {556, 441};

}  // namespace

// A room of 0 to 1 gives a feedback of 0.7 to 0.98, below the 1 at which echoes would stop dying
// away.
Reverb::Reverb(int rate, double room, double damping)
    : _feedback(static_cast<float>(0.7 + 0.28 * room)), _damping(static_cast<float>(damping)) {
    const double scale = rate / 44100.0;
    for (std::size_t d : kCombDelays)
        _combs.push_back({std::vector<float>(static_cast<std::size_t>(d * scale) + 1, 0.0f)});
    for (std::size_t d : kAllPassDelays)
        _allPasses.push_back({std::vector<float>(static_cast<std::size_t>(d * scale) + 1, 0.0f)});
}

float Reverb::process(float in) {
    float out = 0;
    for (Line& c : _combs) {
        // Read before the write below, so the delay is the buffer's full length.
        const float back = c.buffer[c.pos];
        c.damped = back * (1.0f - _damping) + c.damped * _damping;
        c.buffer[c.pos] = in + c.damped * _feedback;
        c.pos = (c.pos + 1) % c.buffer.size();
        out += back;
    }
    out *= 0.25f;
    for (Line& a : _allPasses) {
        const float back = a.buffer[a.pos];
        a.buffer[a.pos] = out + back * 0.5f;
        a.pos = (a.pos + 1) % a.buffer.size();
        out = back - out;
    }
    return out;
}

}  // namespace art

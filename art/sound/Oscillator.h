#pragma once

#include "art/sound/NoiseSource.h"
#include "art/sound/Voice.h"

namespace art {

// One band-limited oscillator (polyBLEP edges on square and saw to keep high notes clean).
class Oscillator {
  public:
    Oscillator(Wave wave, std::uint32_t seed) : _wave(wave), _noise(seed) {}

    // The next sample at the given frequency (Hz) and pulse width.
    float next(double freq, double duty, int rate);

  private:
    Wave _wave;
    NoiseSource _noise;
    double _phase = 0;
};

}  // namespace art

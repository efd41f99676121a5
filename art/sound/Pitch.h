#pragma once

#include <cmath>

namespace art {

// Frequency in Hz of a MIDI note number (69 is A4 at 440 Hz).
inline double midiHz(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

}  // namespace art

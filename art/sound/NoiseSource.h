#pragma once

#include <cstdint>

namespace art {

// White noise from a fixed seed (xorshift32), so every render gives the same samples.
class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}

    // A uniform value in [-1, 1).
    float next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;
    }

  private:
    std::uint32_t _state;
};

}  // namespace art

#pragma once

#include <cstdint>

namespace rt {

// Something the scheduler advances every frame by the elapsed milliseconds.
class Animatable {
  public:
    virtual ~Animatable() = default;
    // Advances by ms milliseconds.
    virtual void advanceTime(std::int64_t ms) = 0;
};

}  // namespace rt

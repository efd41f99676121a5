#pragma once

#include <cstdint>
#include <optional>

#include "game/play/PlayConst.h"

namespace tolka {

// Turns the beginning and end of one touch into a swipe direction.
class SwipeDetector {
  public:
    void begin(float x, float y, std::int64_t now);
    // The direction of the touch that began last; none when it ended where it began, ended
    // SWIPE_MAX_MS or later, or never began.
    std::optional<Direction> end(float x, float y, std::int64_t now);

  private:
    bool _active = false;
    float _x = 0;
    float _y = 0;
    std::int64_t _t = 0;
};

}  // namespace tolka

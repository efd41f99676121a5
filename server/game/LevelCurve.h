#pragma once

#include <cstdint>

namespace tolka::server {

// The level curve: experience thresholds of levels 1 to 99.
class LevelCurve {
  public:
    static constexpr int kMaxLevel = 99;
    static int levelFor(int64_t exp);
};

}  // namespace tolka::server

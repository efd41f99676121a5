#pragma once

#include <cstdint>

#include "rules/LevelCurve.h"

namespace tolka::server {

// The level curve the client applies too (rules/LevelCurve.h): levels 1 to 99.
class LevelCurve {
  public:
    static constexpr int kMaxLevel = rules::LevelCurve::MAX_LEVEL;
    static int levelFor(int64_t exp);
};

}  // namespace tolka::server

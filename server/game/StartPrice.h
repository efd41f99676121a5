#pragma once

#include <cstdint>

#include "server/config/Settings.h"

namespace tolka::server {

// Whether the gold a game start charges can be the price of a selection of items: any of the
// items bought before a game (the longer clock only in timed games) and the start fruit of a
// stage the player may play.
class StartPrice {
  public:
    // furthestStage: the first stage without a score (0 to 10).
    static bool valid(const EconomySettings& economy, int64_t price, int playType,
                      int furthestStage);
};

}  // namespace tolka::server

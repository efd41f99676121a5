#pragma once

#include <string>
#include <utility>
#include <vector>

#include "art/sound/Effect.h"

namespace art {

// Every synthesised effect of the game by resource name, each designed for its moment.
std::vector<std::pair<std::string, Effect>> effectPresets();

}  // namespace art

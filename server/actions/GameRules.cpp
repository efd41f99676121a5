#include "server/actions/GameRules.h"

namespace tolka::server {

GameRules::GameRules(Settings settings)
    : settings_(std::move(settings)),
      calendar_(TimeZone::load(settings_.timeZone)),
      berries_(settings_.economy.berryDelay, settings_.economy.defaultBerry) {}

}  // namespace tolka::server

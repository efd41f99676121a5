/*
 * Builds the shared rules once from the settings; the initialisers read settings_, as the
 * parameter has been moved from by then.
 */
#include "server/actions/GameRules.h"

namespace tolka::server {

GameRules::GameRules(Settings settings)
    : settings_(std::move(settings)),
      houseAdsJson_(settings_.version.houseAdList.dump()),
      promotionsJson_(settings_.version.exitPromotions.dump()),
      calendar_(TimeZone::load(settings_.timeZone)),
      berries_(settings_.economy.berryDelay, settings_.economy.defaultBerry) {}

}  // namespace tolka::server

#pragma once

#include <string>

#include "rules/Strawberries.h"
#include "server/config/Settings.h"
#include "server/game/GameCalendar.h"

namespace tolka::server {

// The settings and the rules derived from them that every action reads. Immutable, so it is
// shared by all worker threads.
class GameRules {
  public:
    explicit GameRules(Settings settings);

    const Settings& settings() const { return settings_; }
    const EconomySettings& economy() const { return settings_.economy; }
    const GameCalendar& calendar() const { return calendar_; }
    const rules::Strawberries& berries() const { return berries_; }
    // The settings' house ads and exit-popup promotions as JSON text, as the version reply
    // writes them.
    const std::string& houseAdsJson() const { return houseAdsJson_; }
    const std::string& promotionsJson() const { return promotionsJson_; }

  private:
    Settings settings_;
    std::string houseAdsJson_;
    std::string promotionsJson_;
    GameCalendar calendar_;
    rules::Strawberries berries_;
};

}  // namespace tolka::server

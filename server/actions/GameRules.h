#pragma once

#include "server/config/Settings.h"
#include "server/game/GameCalendar.h"
#include "server/game/Strawberries.h"

namespace tolka::server {

// The settings and the rules derived from them that every action reads. Immutable, so it is
// shared by all worker threads.
class GameRules {
  public:
    explicit GameRules(Settings settings);

    const Settings& settings() const { return settings_; }
    const EconomySettings& economy() const { return settings_.economy; }
    const GameCalendar& calendar() const { return calendar_; }
    const Strawberries& berries() const { return berries_; }

  private:
    Settings settings_;
    GameCalendar calendar_;
    Strawberries berries_;
};

}  // namespace tolka::server

#pragma once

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

  private:
    Settings settings_;
    GameCalendar calendar_;
    rules::Strawberries berries_;
};

}  // namespace tolka::server

#pragma once

#include <cstdint>

#include "server/util/TimeZone.h"

namespace tolka::server {

// Days and ranking weeks in the server's time zone. A week ends at Wednesday 00:00 local time
// and is named by the date of that Wednesday's week start (the previous Wednesday).
class GameCalendar {
  public:
    explicit GameCalendar(TimeZone zone) : zone_(std::move(zone)) {}

    int dayKey(int64_t now) const;   // yyyymmdd of the local date
    int weekKey(int64_t now) const;  // yyyymmdd of the Wednesday the current week began
    // The local date before the day of `now`.
    int previousDayKey(int64_t now) const;
    const TimeZone& zone() const { return zone_; }

  private:
    TimeZone zone_;
};

}  // namespace tolka::server

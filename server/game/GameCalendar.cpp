/*
 * Turns a time into date keys by way of the zone's local date.
 */
#include "server/game/GameCalendar.h"

namespace tolka::server {

int GameCalendar::dayKey(int64_t now) const {
    return localDate(zone_, now).key();
}

int GameCalendar::weekKey(int64_t now) const {
    LocalDate today = localDate(zone_, now);
    constexpr int kWednesday = 3;
    // Adding 7 keeps the remainder from going negative: Monday (1) gives 5 days back, Wednesday 0.
    int back = (today.weekday - kWednesday + 7) % 7;
    return addDays(today, -back).key();
}

int GameCalendar::previousDayKey(int64_t now) const {
    return addDays(localDate(zone_, now), -1).key();
}

}  // namespace tolka::server

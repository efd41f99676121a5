#include "server/game/GameCalendar.h"

#include <gtest/gtest.h>

namespace tolka::server {
namespace {

TEST(GameCalendar, SeoulWeekEndsAtWednesdayMidnight) {
    GameCalendar calendar(TimeZone::load("Asia/Seoul"));
    // 2026-12-22 (Tuesday) 23:59:59 KST = 14:59:59 UTC
    const int64_t tuesdayLast = 1797951599;
    EXPECT_EQ(calendar.weekKey(tuesdayLast), 20261216);
    EXPECT_EQ(calendar.weekKey(tuesdayLast + 1), 20261223);  // Wednesday 00:00:00
    EXPECT_EQ(calendar.weekKey(tuesdayLast + 7 * 86400), 20261223);
    EXPECT_EQ(calendar.weekKey(tuesdayLast + 7 * 86400 + 1), 20261230);
    EXPECT_EQ(calendar.dayKey(tuesdayLast), 20261222);
    EXPECT_EQ(calendar.dayKey(tuesdayLast + 1), 20261223);
    EXPECT_EQ(calendar.previousDayKey(tuesdayLast + 1), 20261222);
    // Across a year and a month end: 2027-01-01 is a Friday.
    EXPECT_EQ(calendar.previousDayKey(1798729200), 20261231);  // 2027-01-01 00:00 KST
    EXPECT_EQ(calendar.weekKey(1798729200), 20261230);
}

TEST(GameCalendar, WeekBoundaryFollowsDaylightSavingTime) {
    GameCalendar calendar(TimeZone::load("America/New_York"));
    // Summer: Wednesday 2026-07-01 00:00 EDT = 04:00 UTC.
    const int64_t summer = 1782878400;
    EXPECT_EQ(calendar.weekKey(summer - 1), 20260624);
    EXPECT_EQ(calendar.weekKey(summer), 20260701);
    // Winter: Wednesday 2026-12-23 00:00 EST = 05:00 UTC.
    const int64_t winter = 1798002000;
    EXPECT_EQ(calendar.weekKey(winter - 1), 20261216);
    EXPECT_EQ(calendar.weekKey(winter), 20261223);
    // The day of the spring change has 23 hours: Sunday 2026-03-08.
    EXPECT_EQ(calendar.dayKey(1772946000), 20260308);              // 00:00 EST
    EXPECT_EQ(calendar.dayKey(1772946000 + 23 * 3600), 20260309);  // next midnight, EDT
    EXPECT_EQ(calendar.dayKey(1772946000 + 23 * 3600 - 1), 20260308);
}

TEST(GameCalendar, UnknownZonesAreRefused) {
    EXPECT_THROW(TimeZone::load("Nowhere/Atlantis"), std::runtime_error);
    EXPECT_THROW(TimeZone::load("../etc/passwd"), std::runtime_error);
    EXPECT_EQ(GameCalendar(TimeZone::load("UTC")).dayKey(0), 19700101);
}

}  // namespace
}  // namespace tolka::server

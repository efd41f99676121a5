#include "server/store/sql/CleanupSchedule.h"

#include <gtest/gtest.h>

namespace tolka::server::test {
namespace {

// One account's cleanups in order: due the first time, then again only an hour of cutoffs
// later; a clock set back is due at once.
TEST(CleanupScheduleTest, AnAccountIsCleanedAtMostOnceAnHour) {
    constexpr int64_t hour = CleanupSchedule::kInterval;
    struct Step {
        int64_t cutoff;
        bool due;
    };
    const Step steps[] = {{1000, true},         {1001, false},       {1000 + hour - 1, false},
                          {1000 + hour, true},  {1000 + hour, false}, {500, true},
                          {501, false},         {500 + 5 * hour, true}};
    CleanupSchedule schedule;
    for (const auto& step : steps)
        EXPECT_EQ(schedule.due(7, step.cutoff), step.due) << "cutoff " << step.cutoff;
    // Other accounts keep their own times.
    EXPECT_TRUE(schedule.due(8, 1001));
    EXPECT_FALSE(schedule.due(8, 1002));
}

// Past its bound the schedule forgets, so a cleanup runs again rather than memory growing.
TEST(CleanupScheduleTest, ForgetsRatherThanGrows) {
    CleanupSchedule schedule;
    for (int64_t id = 0; id < static_cast<int64_t>(CleanupSchedule::kAccounts); ++id)
        ASSERT_TRUE(schedule.due(id, 0));
    EXPECT_FALSE(schedule.due(0, 1));
    EXPECT_TRUE(schedule.due(-1, 0));  // one too many: the others are forgotten
    EXPECT_TRUE(schedule.due(0, 1));
}

}  // namespace
}  // namespace tolka::server::test

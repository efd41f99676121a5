#include "game/manager/EvtMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka {
namespace {

// The weekly ranking closes in the device's local time: these cases run in Seoul's.
class EvtMgrTest : public ::testing::Test {
  protected:
    test::GameRuntime _runtime;  // the event model's clock is the runtime's
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        _zone = zone ? zone : "";
        _hadZone = zone != nullptr;
        setenv("TZ", "Asia/Seoul", 1);
        tzset();
        EvtMgr::getInstance().reset();
    }
    void TearDown() override {
        if (_hadZone) {
            setenv("TZ", _zone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        Main::LANG = "en";
        EvtMgr::getInstance().reset();
    }
    // Seconds since 1970 of a local date and time.
    static int local(int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        return static_cast<int>(std::mktime(&t));
    }

    std::string _zone;
    bool _hadZone = false;
};

TEST_F(EvtMgrTest, TheWeekClosesAtMidnightBeforeWednesday) {
    // 2026-12-23 is a Wednesday.
    struct Case {
        int day, hour, minute, second;
        const char* ko;
        const char* en;
    };
    const Case cases[] = {
        {23, 10, 0, 0, "6일 남음", "6day"},      // Wednesday morning: the next close is a week on
        {29, 23, 30, 0, "30분 남음", "30min."},  // Tuesday night
        {29, 23, 59, 30, "1분 남음", "1min."},   // half a minute rounds up
        {23, 0, 0, 0, "7일 남음", "7day"},       // Wednesday at 00:00 exactly
        {28, 21, 0, 0, "1일 남음", "1day"},      // 27 hours left
        {29, 2, 0, 0, "22시간 남음", "22hour"},
    };
    EvtMgr& events = EvtMgr::getInstance();
    for (const Case& c : cases) {
        events.setSvrTime(local(2026, 12, c.day, c.hour, c.minute, c.second));
        Main::LANG = "ko";
        EXPECT_EQ(events.getRankLimitTime(), c.ko) << c.day << " " << c.hour;
        Main::LANG = "en";
        EXPECT_EQ(events.getRankLimitTime(), c.en) << c.day << " " << c.hour;
    }
}

TEST_F(EvtMgrTest, TheClockRunsOnTheGamesOwnTime) {
    EvtMgr& events = EvtMgr::getInstance();
    // Before the event reply it counts the seconds since the app started.
    _runtime.runtime().scheduler().advance(2500);
    EXPECT_EQ(events.getSvrTime(), 2);
    events.setSvrTime(1800000000);
    EXPECT_EQ(events.getSvrTime(), 1800000000);
    _runtime.runtime().scheduler().advance(1999);
    EXPECT_EQ(events.getSvrTime(), 1800000001);  // whole seconds, cut
}

TEST_F(EvtMgrTest, EventsAreFoundByTypeAndNoticesTakenOut) {
    EvtMgr& events = EvtMgr::getInstance();
    events.setEvtData(nlohmann::json::array({
        {{"type", "notice"}, {"desc", "a"}, {"edate", 5}},
        {{"type", "rubyCharge"}, {"edate", "1800000000"}},
        {{"type", "notice"}, {"desc", "b"}},
        "not an event",
    }));
    const auto charge = events.getEvtData("rubyCharge");
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->front().edate, 1800000000);
    const auto notices = events.getEvtData("notice", true);
    ASSERT_TRUE(notices);
    ASSERT_EQ(notices->size(), 2u);
    EXPECT_EQ((*notices)[1].desc, "b");
    EXPECT_FALSE(events.getEvtData("notice"));
    EXPECT_TRUE(events.getEvtData("rubyCharge"));
    // A reply whose result is no list leaves no events.
    events.setEvtData(nlohmann::json::object({{"type", "notice"}}));
    EXPECT_FALSE(events.getEvtData("rubyCharge"));
}

}  // namespace
}  // namespace tolka

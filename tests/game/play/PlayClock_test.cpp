/*
 * Drives a countdown clock with explicit times, so no test has to wait. The clock is reset with
 * its full time, started, and then ticked; a tick reports the phase and brings the remaining time
 * up to date, which is why the tests tick before reading it. Pauses, credits and continues all
 * change how much of the elapsed time counts.
 */
#include "game/play/PlayClock.h"

#include <gtest/gtest.h>

namespace tolka {
namespace {

constexpr std::int64_t T0 = 50000;

TEST(PlayClockTest, CountsDownWarnsAndEndsOnce) {
    PlayClock clock;
    clock.reset(true, 60000);
    EXPECT_EQ(clock.tick(T0), PlayClock::Tick::IDLE);
    clock.start(T0);
    EXPECT_EQ(clock.tick(T0 + 55000), PlayClock::Tick::RUNNING);  // 5000 left: no warning yet
    EXPECT_EQ(clock.timeLeft(), 5000);
    EXPECT_EQ(clock.tick(T0 + 55001), PlayClock::Tick::WARNING);
    EXPECT_EQ(clock.tick(T0 + 60000), PlayClock::Tick::TIME_UP);
    EXPECT_EQ(clock.timeLeft(), 0);
    EXPECT_EQ(clock.tick(T0 + 60003), PlayClock::Tick::IDLE);
}

TEST(PlayClockTest, CreditsAreCappedAtTheFullTime) {
    PlayClock clock;
    clock.reset(true, 60000);
    clock.start(T0);
    clock.credit(80, T0 + 10);  // the clock was nearly full: 10 ms come back, 70 are lost
    clock.tick(T0 + 10);
    EXPECT_EQ(clock.timeLeft(), 60000);
    clock.tick(T0 + 30000);
    clock.credit(5120, T0 + 30000);
    clock.tick(T0 + 30000);
    // Only 10 ms of the first credit took effect, so 29990 ms have counted: 60000 - 29990 + 5120 =
    // 35130.
    EXPECT_EQ(clock.timeLeft(), 35130);
    EXPECT_DOUBLE_EQ(clock.fraction(), 35130.0 / 60000);
}

TEST(PlayClockTest, PauseEndAndContinue) {
    PlayClock clock;
    clock.reset(true, 60000);
    clock.start(T0);
    clock.pause(T0 + 20000);
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(clock.tick(T0 + 50000), PlayClock::Tick::IDLE);
    clock.resume(T0 + 50000);  // 30 s paused do not count
    clock.tick(T0 + 50000);
    EXPECT_EQ(clock.timeLeft(), 40000);
    clock.tick(T0 + 90000);  // time up
    clock.end(T0 + 90000);
    EXPECT_EQ(clock.playTotal(), 60000);

    // A bought continue: 10 s more, and the measured play time shrinks by 10 s.
    clock.shiftPause(10000);
    clock.resume(T0 + 95000);
    clock.tick(T0 + 95000);
    // Neither the 5 s between end and resume nor the 10 s bought count: 95 - 30 - 5 - 10 = 50 s
    // used, 10 s left.
    EXPECT_EQ(clock.timeLeft(), 10000);
    clock.tick(T0 + 105000);
    clock.end(T0 + 105000);
    EXPECT_EQ(clock.playTotal(), 60000);
}

TEST(PlayClockTest, ContinueNeverFillsBeyondTheFullTime) {
    PlayClock clock;
    clock.reset(true, 60000);
    clock.start(T0);
    clock.end(T0 + 3000);  // out of moves with 57 s left
    clock.shiftPause(10000);
    clock.resume(T0 + 4000);
    clock.tick(T0 + 4000);
    // 57000 + 10000 would be 67000, so the cap applies to a continue as it does to a credit.
    EXPECT_EQ(clock.timeLeft(), 60000);
}

TEST(PlayClockTest, UntimedGameMeasuresPlayTimeOnly) {
    PlayClock clock;
    clock.reset(false, 60000);
    clock.start(T0);
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(clock.tick(T0 + 100000), PlayClock::Tick::IDLE);
    clock.pause(T0 + 1000);
    clock.resume(T0 + 3000);
    clock.end(T0 + 7000);
    // 7000 ms less the 2000 ms pause.
    EXPECT_EQ(clock.playTotal(), 5000);
}

}  // namespace
}  // namespace tolka

/*
 * Checks how delayed calls, tweens and timers share the one clock of a scheduler. A single advance
 * may cover many due times, and the callbacks must still run in time order with the clock showing
 * their own due time. The tests also change the schedule from inside callbacks: adding,
 * cancelling, removing and destroying. Most of them write name@time into a log, so one comparison
 * proves both order and time.
 */
#include "runtime/anim/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/anim/Timer.h"
#include "runtime/display/Quad.h"

namespace {

using namespace rt;

// Timers, quads and tweens are locals of the tests, so they go before the scheduler they were made
// with.
class SchedulerTest : public ::testing::Test {
  protected:
    Scheduler s;
    std::vector<std::string> log;
    // A callback that records its name and the scheduler time it ran at.
    std::function<void()> note(const std::string& what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(s.now())); };
    }
};

TEST_F(SchedulerTest, DelayedCallsRunInDueOrderWithinOneAdvance) {
    s.delayCall(30, note("c"));
    s.delayCall(10, note("a"));
    s.delayCall(20, note("b1"));
    s.delayCall(20, note("b2"));  // same due time: scheduling order
    s.advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"a@10", "b1@20", "b2@20", "c@30"}));
    EXPECT_EQ(s.now(), 100);
}

// The callback takes its arguments by value from the scheduler, so the later change to who must
// not show.
TEST_F(SchedulerTest, ArgumentsAreCopiedWhenScheduled) {
    std::string who = "fruit";
    int got = 0;
    std::string gotName;
    s.delayCall(
        5, [&](int n, std::string name) { got = n, gotName = name; }, 7, who);
    who = "changed";
    s.advance(5);
    EXPECT_EQ(got, 7);
    EXPECT_EQ(gotName, "fruit");
}

// The inner call is due at 10 + 5 = 15 and so falls behind the one at 12, though both run in the
// same advance. The zero-delay call runs at the start of the next advance, when the clock still
// shows 20.
TEST_F(SchedulerTest, CallsScheduledFromACallbackRunAtTheirOwnTime) {
    s.delayCall(10, [this] {
        note("outer")();
        s.delayCall(5, note("inner"));  // due at 15, inside this advance
        s.delayCall(0, note("now"));    // due "now": waits for the next advance
    });
    s.delayCall(12, note("between"));
    s.advance(20);
    EXPECT_EQ(log, (std::vector<std::string>{"outer@10", "between@12", "inner@15"}));
    s.advance(1);
    EXPECT_EQ(log.back(), "now@20");
}

TEST_F(SchedulerTest, CancelFromInsideAnotherCallback) {
    Scheduler::CallId later = 0;
    // Captures later by reference, because the id is only assigned after this call has been
    // scheduled.
    s.delayCall(10, [&] { s.cancelCall(later); });
    later = s.delayCall(20, note("never"));
    s.advance(50);
    EXPECT_TRUE(log.empty());
}

// The first advance covers 0 to 16 and runs the call at 10 and the tween's end at 15; the second
// reaches 32 and runs the call at 20.
TEST_F(SchedulerTest, TweenCompletionsInterleaveWithCallsByTime) {
    Quad q(1, 1);
    s.tween(&q, 15)->x(100).onComplete(note("tween"));
    s.delayCall(10, note("call10"));
    s.delayCall(20, note("call20"));
    s.advance(16);  // one frame covering the tween's end
    s.advance(16);
    EXPECT_EQ(log, (std::vector<std::string>{"call10@10", "tween@15", "call20@20"}));
    EXPECT_FLOAT_EQ(q.x(), 100);
}

// The update callback runs after the value is set, so x keeps the 10 of the first step and the
// second advance changes nothing.
TEST_F(SchedulerTest, TweenRemovedFromItsOwnUpdateStops) {
    Quad q(1, 1);
    TweenPtr t = s.tween(&q, 100);
    int updates = 0;
    t->x(100).onUpdate([&] {
        ++updates;
        s.remove(t);
    });
    s.advance(10);
    s.advance(10);
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(q.x(), 10);
}

// The first tween is stepped before the second and removes it in mid-step. b stays at 0, so the
// step must not go on to a tween removed since it began.
TEST_F(SchedulerTest, RemovingAnotherTweenDuringAStepSkipsIt) {
    Quad a(1, 1), b(1, 1);
    TweenPtr first = s.tween(&a, 100);
    TweenPtr second = s.tween(&b, 100);
    second->x(100);
    first->x(100).onUpdate([&] { s.removeTweens(&b); });
    s.advance(50);
    EXPECT_FLOAT_EQ(a.x(), 50);
    EXPECT_FLOAT_EQ(b.x(), 0);
    EXPECT_FALSE(s.containsTweens(&b));
}

TEST_F(SchedulerTest, TweenAddedFromACallbackStartsAtThatTime) {
    Quad q(1, 1);
    s.delayCall(10, [&] { s.tween(&q, 20)->x(20); });
    s.advance(20);
    EXPECT_FLOAT_EQ(q.x(), 10);  // 10 ms of its 20 have passed
}

// Tweens hold no ownership of their target; destroying it drops them without running their
// completion.
TEST_F(SchedulerTest, DestroyedTargetDropsItsTweens) {
    auto q = std::make_unique<Quad>(1, 1);
    bool completed = false;
    s.tween(q.get(), 100)->x(50).onComplete([&] { completed = true; });
    EXPECT_TRUE(s.containsTweens(q.get()));
    q.reset();
    EXPECT_EQ(s.pendingCount(), 0u);
    s.advance(200);  // nothing touches the freed object
    EXPECT_FALSE(completed);
}

// A repeat count of 0 means no limit. In 16 ms a 3 ms timer ticks five times, the last at 15, and
// a call due at 7 runs between the ticks at 6 and 9.
TEST_F(SchedulerTest, RepeatingTimerTicksEveryDelayInsideOneFrame) {
    Timer t(s, 3, 0);
    t.setOnTick(note("tick"));
    s.delayCall(7, note("call"));
    t.start();
    s.advance(16);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@3", "tick@6", "call@7", "tick@9", "tick@12",
                                             "tick@15"}));
    EXPECT_EQ(t.currentCount(), 5);
}

TEST_F(SchedulerTest, OneShotTimerCompletesOnce) {
    Timer t(s, 100, 1);
    t.setOnTick(note("tick"));
    t.setOnComplete(note("done"));
    t.start();
    s.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@100", "done@100"}));
    EXPECT_FALSE(t.running());
    t.start();  // a finished counted timer needs reset() first
    s.advance(1000);
    EXPECT_EQ(log.size(), 2u);
}

// A tick left over from before the stop would show up as a second entry at 30.
TEST_F(SchedulerTest, TimerStoppedAndRestartedFromItsTick) {
    Timer t(s, 10, 0);
    t.setOnTick([&] {
        note("tick")();
        if (t.currentCount() == 2) {
            t.stop();
            t.start();  // the next tick comes one full delay after the restart
        }
    });
    t.start();
    s.advance(40);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@10", "tick@20", "tick@30", "tick@40"}));
}

TEST_F(SchedulerTest, TimerDestroyedInItsOwnTick) {
    auto t = std::make_unique<Timer>(s, 5, 0);
    // This reset() is the unique_ptr's: it deletes the timer while its own tick callback is
    // running.
    t->setOnTick([&] { t.reset(); });
    t->setOnComplete([] { FAIL(); });
    t->start();
    s.advance(50);
    EXPECT_EQ(t, nullptr);
}

// The first run ticks once, at 10, and is reset at 15. The second starts there and ticks at 25 and
// 35, so both of its ticks fit into the advance to 40.
TEST_F(SchedulerTest, ResetTimerStartsCountingAgain) {
    Timer t(s, 10, 2);
    t.start();
    s.advance(15);
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    t.start();
    s.advance(25);
    EXPECT_EQ(t.currentCount(), 2);
}

}  // namespace

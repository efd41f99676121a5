#include "runtime/anim/Clock.h"

#include <gtest/gtest.h>

#include "runtime/app/Application.h"
#include "runtime/backend/null/NullBackend.h"

namespace rt {
namespace {

// After a stall game time moves on by one long frame at most, while the application's counter
// keeps to real time; steps of game time move both alike.
TEST(Clock, TheCounterKeepsTheStallsGameTimeLeavesOut) {
    Application app(std::make_unique<NullBackend>());
    const Clock& clock = app.runtime().clock();
    app.frame(16);
    app.frame(90000);
    app.frame(-5);  // a clock that went back moves nothing
    EXPECT_EQ(clock.now(), 16 + Application::MAX_FRAME_MS);
    EXPECT_EQ(clock.counter(), 90016);
    app.step(1000);
    EXPECT_EQ(clock.now(), 1266);
    EXPECT_EQ(clock.counter(), 91016);
}

}  // namespace
}  // namespace rt

#include "runtime/anim/Clock.h"

#include <chrono>

#include "runtime/anim/Scheduler.h"

namespace rt {

namespace {
std::int64_t realEpochSeconds() {
    using namespace std::chrono;
    return duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock::Clock(const Scheduler& scheduler, bool virtualWall)
    : scheduler_(scheduler), virtualWall_(virtualWall), startEpoch_(realEpochSeconds()) {}

Millis Clock::now() const {
    return scheduler_.now();
}

std::int64_t Clock::epochSeconds() const {
    if (!virtualWall_) return realEpochSeconds();
    return startEpoch_ + scheduler_.now() / 1000;
}

}  // namespace rt

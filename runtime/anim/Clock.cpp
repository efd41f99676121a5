/*
 * Reads game time straight from the scheduler, adds the recorded stalls for the counter, and
 * consults the system clock only for epoch seconds.
 */
#include "runtime/anim/Clock.h"

#include <chrono>

#include "runtime/anim/Scheduler.h"

namespace rt {

Millis Clock::now() const {
    return scheduler_.now();
}

Millis Clock::counter() const {
    return scheduler_.now() + stalled_;
}

std::int64_t Clock::epochSeconds() {
    using namespace std::chrono;
    return duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace rt

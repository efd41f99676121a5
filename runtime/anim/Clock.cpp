#include "runtime/anim/Clock.h"

#include <chrono>

namespace rt {

Clock& Clock::shared() {
    static Clock clock;
    return clock;
}

Millis Clock::realNow() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Millis Clock::now() const {
    if (virtual_) return virtualNow_;
    if (realOrigin_ == 0) const_cast<Clock*>(this)->realOrigin_ = realNow();
    return realNow() - realOrigin_ + offset_;
}

void Clock::setVirtual(bool on) {
    if (on == virtual_) return;
    Millis current = now();
    virtual_ = on;
    if (on) {
        virtualNow_ = current;
    } else {
        realOrigin_ = realNow();
        offset_ = current;
    }
}

void Clock::advance(Millis ms) {
    if (virtual_ && ms > 0) virtualNow_ += ms;
}

void Clock::reset() {
    virtualNow_ = 0;
    offset_ = 0;
    realOrigin_ = realNow();
}

}  // namespace rt

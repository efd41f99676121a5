/*
 * Counts events per key in a mutex-guarded table, where a key's window opens at its first event
 * rather than at fixed clock times. The caller supplies the time, in the same unit as the window
 * length.
 */
#include "server/util/RateLimiter.h"

namespace tolka::server {

RateLimiter::RateLimiter(unsigned limit, int64_t windowSeconds, std::size_t maxKeys)
    : limit_(limit), windowSeconds_(windowSeconds), maxKeys_(maxKeys) {}

bool RateLimiter::allow(const std::string& key, int64_t now) {
    if (limit_ == 0) return true;
    std::lock_guard lock(mutex_);
    auto found = windows_.find(key);
    if (found == windows_.end()) {
        // Ended windows are swept only when a new key meets a full table, as the sweep walks every
        // entry under the lock.
        if (windows_.size() >= maxKeys_) dropEnded(now);
        if (windows_.size() >= maxKeys_) return true;
        windows_.emplace(key, Window{now, 1});
        return true;
    }
    Window& window = found->second;
    // Restarts at zero because this event is counted below.
    if (now - window.start >= windowSeconds_) window = {now, 0};
    // Refused events neither raise the count nor lengthen the window.
    if (window.count >= limit_) return false;
    ++window.count;
    return true;
}

bool RateLimiter::wouldAllow(const std::string& key, int64_t now) const {
    if (limit_ == 0) return true;
    std::lock_guard lock(mutex_);
    auto found = windows_.find(key);
    return found == windows_.end() || now - found->second.start >= windowSeconds_ ||
           found->second.count < limit_;
}

void RateLimiter::dropEnded(int64_t now) {
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (now - it->second.start >= windowSeconds_) {
            it = windows_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tolka::server

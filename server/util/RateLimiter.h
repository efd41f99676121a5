#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tolka::server {

// At most `limit` events per key in each window of `windowSeconds`; thread safe. A limit of 0
// lets everything through. The table of keys is bounded: past maxKeys, keys whose window has
// ended are dropped, and a key that still finds no room is let through uncounted rather than
// refused, so a flood of addresses cannot lock out everyone else.
class RateLimiter {
  public:
    RateLimiter(unsigned limit, int64_t windowSeconds, std::size_t maxKeys = 200'000);

    // Counts the event and tells whether it is within the limit.
    bool allow(const std::string& key, int64_t now);
    // Whether an event would be allowed now, without counting it.
    bool wouldAllow(const std::string& key, int64_t now) const;

  private:
    struct Window {
        int64_t start = 0;
        unsigned count = 0;
    };
    void dropEnded(int64_t now);

    unsigned limit_;
    int64_t windowSeconds_;
    std::size_t maxKeys_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
};

}  // namespace tolka::server

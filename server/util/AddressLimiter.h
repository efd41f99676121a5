#pragma once

#include <string>
#include <vector>

#include "server/util/ClientAddress.h"
#include "server/util/RateLimiter.h"

namespace tolka::server {

// A rate per client address (an IPv6 address by its /64). Trusted addresses and requests
// without an address (not from HTTP) are not counted.
class AddressLimiter {
  public:
    AddressLimiter(const std::vector<std::string>& trusted, unsigned limit, int64_t windowSeconds)
        : addresses_(trusted), rate_(limit, windowSeconds) {}

    bool allow(const std::string& address, int64_t now) {
        if (address.empty() || addresses_.trusted(address)) return true;
        return rate_.allow(ClientAddress::limitKey(address), now);
    }

  private:
    ClientAddress addresses_;
    RateLimiter rate_;
};

}  // namespace tolka::server

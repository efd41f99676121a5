#pragma once

#include <cstdint>
#include <string>

#include "server/actions/ActionContext.h"
#include "server/config/Settings.h"
#include "server/util/AddressLimiter.h"
#include "server/util/RateLimiter.h"

namespace tolka::server {

// The rates one client may ask of the actions: new accounts per address and contact lookups
// per account. Each check counts the request and refuses with E_LIMIT past the limit. Requests
// without an address (not from HTTP) and from trusted addresses are not counted.
class ActionLimits {
  public:
    explicit ActionLimits(const LimitSettings& limits);

    void newAccount(const ActionContext& context);
    void contactLookup(int64_t accountId, int64_t now);
    std::size_t contactsPerCall() const { return contactsPerCall_; }
    int rankOffsetMax() const { return rankOffsetMax_; }

  private:
    AddressLimiter accounts_;
    RateLimiter lookups_;
    std::size_t contactsPerCall_;
    int rankOffsetMax_;
};

}  // namespace tolka::server

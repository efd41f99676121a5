/*
 * Turns the configured limits into counters per address and per account, and refuses by throwing,
 * which rolls back the calling action's transaction.
 */
#include "server/actions/ActionLimits.h"

#include "server/actions/ActionReply.h"

namespace tolka::server {

// Windows are in seconds, like the server time given to allow: 3600 for new accounts, 60 for
// lookups.
ActionLimits::ActionLimits(const LimitSettings& limits)
    : accounts_(limits.trustedAddresses, limits.accountsPerHourPerAddress, 3600),
      lookups_(limits.contactLookupsPerMinute, 60),
      contactsPerCall_(limits.contactsPerCall),
      rankOffsetMax_(limits.rankOffsetMax) {}

void ActionLimits::newAccount(const ActionContext& context) {
    if (!accounts_.allow(context.remoteAddress, context.now))
        throw ActionError(errcode::kLimit, "too many new accounts from this address, try later");
}

void ActionLimits::contactLookup(int64_t accountId, int64_t now) {
    if (!lookups_.allow(std::to_string(accountId), now))
        throw ActionError(errcode::kLimit, "too many contact lookups, try again in a minute");
}

}  // namespace tolka::server

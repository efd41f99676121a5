#include "server/store/sql/CleanupSchedule.h"

namespace tolka::server {

bool CleanupSchedule::due(int64_t accountId, int64_t cutoff) {
    std::lock_guard lock(mutex_);
    auto found = lastCutoff_.find(accountId);
    if (found != lastCutoff_.end()) {
        // A clock set back runs the cleanup at once: only the interval ahead is skipped.
        if (cutoff >= found->second && cutoff - found->second < kInterval) return false;
        found->second = cutoff;
        return true;
    }
    if (lastCutoff_.size() >= kAccounts) lastCutoff_.clear();
    lastCutoff_.emplace(accountId, cutoff);
    return true;
}

}  // namespace tolka::server

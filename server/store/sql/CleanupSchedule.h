#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace tolka::server {

// When each account's old saved replies were last deleted, so that a save deletes them at most
// once an hour rather than every time: the delete reads every reply the account kept in the
// week, and it nearly always finds nothing to delete. A reply is then kept up to an hour past
// its week, which only answers a late repeat as the first. Thread safe; memory bounded.
class CleanupSchedule {
  public:
    static constexpr int64_t kInterval = 3600;    // seconds
    static constexpr std::size_t kAccounts = 100000;  // remembered at most

    // Whether the account's replies older than `cutoff` are to be deleted now; if so, the
    // cleanup counts as done from now on.
    bool due(int64_t accountId, int64_t cutoff);

  private:
    std::mutex mutex_;
    std::unordered_map<int64_t, int64_t> lastCutoff_;
};

}  // namespace tolka::server

#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "server/store/TopPage.h"

namespace tolka::server {

// The ranking pages read lately, valid until a committed change reaches one of them. Writes
// of this process say so themselves (a best score high enough to enter a cached page, a player
// shown on one changing what the page shows); other processes on the same database (the
// admin command, more instances) cannot, so a page is also read again after kMaxAge.
//
// A reader takes the generation before its transaction sees the database and stores what it
// read under that generation; a writer that reached a page moves the generation on after its
// commit. So a page read from before a change is never kept as current.
class TopPageCache {
  public:
    static constexpr auto kMaxAge = std::chrono::seconds(1);

    uint64_t generation() const { return generation_.load(std::memory_order_acquire); }
    void changed() { generation_.fetch_add(1, std::memory_order_acq_rel); }

    std::shared_ptr<const TopPage> find(const std::string& board, int offset, int limit,
                                        uint64_t generation);
    void keep(const std::string& board, int offset, int limit, uint64_t generation,
              std::shared_ptr<const TopPage> page);

    // Whether `score`, a new best of `accountId` on `board`, may change a page kept now.
    bool reaches(const std::string& board, int64_t accountId, int64_t score);
    // Whether a page kept now shows the account.
    bool shows(int64_t accountId);

  private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        std::shared_ptr<const TopPage> page;
        uint64_t generation = 0;
        std::chrono::steady_clock::time_point readAt;
        int limit = 0;
    };
    bool current(const Entry& entry, std::chrono::steady_clock::time_point now) const;

    std::atomic<uint64_t> generation_{0};
    std::mutex mutex_;
    std::map<Key, Entry> pages_;
};

}  // namespace tolka::server

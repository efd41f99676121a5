/*
 * Keeps ranking pages in one map under a mutex and decides when they may still be served. Each
 * entry carries the generation it was read under, so moving the generation on makes all older
 * entries stale at once without touching the map. Readers use find() and then keep(); writers ask
 * reaches() or shows() whether a change matters to a page that is still current.
 */
#include "server/store/sql/TopPageCache.h"

namespace tolka::server {
namespace {

// Pages kept at most; clients ask for a few windows of a few boards.
constexpr std::size_t kMaxPages = 256;

}  // namespace

bool TopPageCache::current(const Entry& entry, std::chrono::steady_clock::time_point now) const {
    return entry.generation == generation() && now - entry.readAt < kMaxAge;
}

std::shared_ptr<const TopPage> TopPageCache::find(const std::string& board, int offset, int limit,
                                                  uint64_t generation) {
    std::lock_guard lock(mutex_);
    auto found = pages_.find({board, offset, limit});
    // Both numbers must match: an entry and a reader at generation 5 still miss once the cache has
    // moved to 6.
    if (found == pages_.end() || found->second.generation != generation ||
        !current(found->second, std::chrono::steady_clock::now()))
        return nullptr;
    return found->second.page;
}

void TopPageCache::keep(const std::string& board, int offset, int limit, uint64_t generation,
                        std::shared_ptr<const TopPage> page) {
    // The generation may still move between this test and the insert. That does no harm, as the
    // entry is stored under the old number and current() rejects it.
    if (generation != this->generation()) return;  // a change came in while it was read
    std::lock_guard lock(mutex_);
    // Empties the whole map instead of picking a victim; pages already handed out live on through
    // their shared pointers.
    if (pages_.size() >= kMaxPages) pages_.clear();
    pages_[{board, offset, limit}] = {std::move(page), generation, std::chrono::steady_clock::now(),
                                      limit};
}

bool TopPageCache::reaches(const std::string& board, int64_t accountId, int64_t score) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    // The key sorts by board first, and INT32_MIN comes before every usual offset and limit, so
    // the walk starts at the board's first page.
    for (auto it = pages_.lower_bound({board, INT32_MIN, INT32_MIN});
         it != pages_.end() && std::get<0>(it->first) == board; ++it) {
        const Entry& entry = it->second;
        if (!current(entry, now)) continue;
        const auto& rows = entry.page->rows();
        // A page that is not full takes any score; a full one those not below its last.
        if (static_cast<int>(rows.size()) < entry.limit || score >= rows.back().score) return true;
        // A full page ending at 700 is not entered by 699, yet it changes if the account is
        // already on it.
        for (const auto& row : rows)
            if (row.accountId == accountId) return true;
    }
    return false;
}

bool TopPageCache::shows(int64_t accountId) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    for (const auto& [key, entry] : pages_) {
        if (!current(entry, now)) continue;
        for (const auto& row : entry.page->rows())
            if (row.accountId == accountId) return true;
    }
    return false;
}

}  // namespace tolka::server

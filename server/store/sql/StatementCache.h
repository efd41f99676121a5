#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace tolka::server {

// Prepared statements of one connection by SQL text, at most `capacity` of them: the statement
// used longest ago is released to make room, so no sequence of queries can grow a connection
// without bound.
template <typename Handle>
class StatementCache {
  public:
    using Release = std::function<void(Handle&)>;

    StatementCache(std::size_t capacity, Release release)
        : capacity_(capacity == 0 ? 1 : capacity), release_(std::move(release)) {}
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement kept for this text, now the most recently used; null when there is none.
    Handle* find(std::string_view sql) {
        auto found = index_.find(sql);
        if (found == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->second;
    }

    Handle& add(const std::string& sql, Handle handle) {
        while (entries_.size() >= capacity_) {
            auto& oldest = entries_.back();
            index_.erase(oldest.first);
            release_(oldest.second);
            entries_.pop_back();
        }
        entries_.emplace_front(sql, std::move(handle));
        index_.emplace(entries_.front().first, entries_.begin());
        return entries_.front().second;
    }

    void clear() {
        for (auto& entry : entries_) release_(entry.second);
        entries_.clear();
        index_.clear();
    }

    // Forgets every statement without releasing it (the connection that held them is gone).
    void forget() {
        entries_.clear();
        index_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }

  private:
    using Entries = std::list<std::pair<std::string, Handle>>;

    std::size_t capacity_;
    Release release_;
    Entries entries_;  // most recently used first
    // Keys view the texts held in entries_, whose nodes never move.
    std::unordered_map<std::string_view, typename Entries::iterator> index_;
};

}  // namespace tolka::server

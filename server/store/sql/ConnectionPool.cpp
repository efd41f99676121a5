/*
 * Lends each caller one connection for the length of with, which pairs every acquire with a
 * release. open_ counts connections lent, idle or being opened and stays within size_; mutex_
 * guards it and idle_.
 */
#include "server/store/sql/ConnectionPool.h"

namespace tolka::server {

ConnectionPool::ConnectionPool(Factory factory, unsigned size)
    : factory_(std::move(factory)), size_(size == 0 ? 1 : size) {}

std::unique_ptr<SqlConnection> ConnectionPool::acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    // The place is taken before unlocking, so a slow connect neither blocks other threads nor lets
    // them exceed size_; a failed one gives it back.
    ++open_;
    lock.unlock();
    try {
        return factory_();
    } catch (...) {
        std::lock_guard relock(mutex_);
        --open_;
        available_.notify_one();
        throw;
    }
}

void ConnectionPool::release(std::unique_ptr<SqlConnection> connection) {
    std::lock_guard lock(mutex_);
    if (connection) {
        idle_.push_back(std::move(connection));
    } else {
        --open_;
    }
    available_.notify_one();
}

void ConnectionPool::with(const std::function<void(SqlConnection&)>& work,
                          const std::function<bool(SqlConnection&)>& healthy) {
    auto connection = acquire();
    try {
        work(*connection);
    } catch (...) {
        // Health is asked only after a throw. A null connection makes release free the place.
        if (healthy && !healthy(*connection)) connection.reset();
        release(std::move(connection));
        throw;
    }
    release(std::move(connection));
}

}  // namespace tolka::server

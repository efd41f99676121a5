#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/store/sql/SqlConnection.h"

namespace tolka::server {

// Up to `size` connections, opened when first needed; a thread that finds all in use waits.
class ConnectionPool {
  public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;

    ConnectionPool(Factory factory, unsigned size);

    // Runs work on a connection of its own. When work reports the connection broken
    // (returns false from `healthy`), the connection is dropped instead of reused.
    void with(const std::function<void(SqlConnection&)>& work,
              const std::function<bool(SqlConnection&)>& healthy = nullptr);

  private:
    std::unique_ptr<SqlConnection> acquire();
    void release(std::unique_ptr<SqlConnection> connection);

    Factory factory_;
    unsigned size_;
    unsigned open_ = 0;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::mutex mutex_;
    std::condition_variable available_;
};

}  // namespace tolka::server

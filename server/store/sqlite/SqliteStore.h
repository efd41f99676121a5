#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/store/sql/ConnectionPool.h"
#include "server/store/sql/SqlStore.h"
#include "server/store/sqlite/SqliteConnection.h"

namespace tolka::server {

// SQLite in WAL mode: one writer connection whose transactions run one at a time (BEGIN
// IMMEDIATE under a mutex, so writers queue here instead of spinning on the busy timeout) and
// a small pool of reader connections that read beside it.
class SqliteStore : public SqlStore {
  public:
    SqliteStore(const std::string& path, unsigned readers);
    std::string kind() const override { return "sqlite"; }

  protected:
    void transaction(bool write, const std::function<void(SqlConnection&)>& work) override;

  private:
    static void run(SqlConnection& connection, const char* begin,
                    const std::function<void(SqlConnection&)>& work);

    std::mutex writerMutex_;
    std::unique_ptr<SqliteConnection> writer_;
    ConnectionPool readers_;
};

}  // namespace tolka::server

#pragma once

#include <memory>
#include <string>

#include "server/store/sql/ConnectionPool.h"
#include "server/store/sql/SqlStore.h"
#include "server/store/sqlite/SqliteWriter.h"

namespace tolka::server {

// SQLite in WAL mode: writes go through one writer connection with group commit
// (SqliteWriter), reads through a small pool of reader connections beside it.
class SqliteStore : public SqlStore {
  public:
    SqliteStore(const std::string& path, unsigned readers);
    std::string kind() const override { return "sqlite"; }

  protected:
    void transaction(bool write, const std::function<void(SqlConnection&)>& work) override;
    void transactionLater(Work work, Done done) override;

  private:
    std::unique_ptr<SqliteWriter> writer_;
    ConnectionPool readers_;
};

}  // namespace tolka::server

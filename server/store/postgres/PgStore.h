#pragma once

#include <string>

#include "server/store/sql/ConnectionPool.h"
#include "server/store/sql/SqlStore.h"

namespace tolka::server {

// PostgreSQL, shared by any number of server instances: read-committed transactions that lock
// the account row they change, repeated when the database reports a deadlock or a race on a
// unique key.
class PgStore : public SqlStore {
  public:
    PgStore(const std::string& url, unsigned poolSize);
    std::string kind() const override { return "postgresql"; }

  protected:
    void transaction(bool write, const std::function<void(SqlConnection&)>& work) override;

  private:
    ConnectionPool pool_;
};

}  // namespace tolka::server

#pragma once

#include <string>

#include <memory>

#include "server/store/sql/ConnectionPool.h"
#include "server/store/sql/SqlStore.h"
#include "server/util/ThreadPool.h"

namespace tolka::server {

// PostgreSQL, shared by any number of server instances: read-committed transactions that lock
// the account row they change, repeated when the database reports a deadlock or a race on a
// unique key. Writes whose callers do not wait run on threads and connections of their own
// (`writers`), one transaction each: every game write also changes the shared score-count
// rows, so writes grouped into one transaction would hold those locks for the whole group and
// deadlock with the groups of other threads and instances.
class PgStore : public SqlStore {
  public:
    PgStore(const std::string& url, unsigned poolSize, unsigned writers = 8);
    ~PgStore() override;
    std::string kind() const override { return "postgresql"; }

  protected:
    void transaction(bool write, const std::function<void(SqlConnection&)>& work) override;
    void transactionLater(Work work, Done done) override;

  private:
    void run(ConnectionPool& pool, bool write, const std::function<void(SqlConnection&)>& work);

    ConnectionPool pool_;
    ConnectionPool writerConnections_;
    std::unique_ptr<ThreadPool> writers_;
};

}  // namespace tolka::server

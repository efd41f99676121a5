#pragma once

#include <chrono>
#include <mutex>

#include "server/store/Store.h"
#include "server/store/sql/CleanupSchedule.h"
#include "server/store/sql/SqlConnection.h"
#include "server/store/sql/SqlDialect.h"
#include "server/store/sql/TopPageCache.h"

namespace tolka::server {

// What both SQL stores share; a subclass says how a transaction runs on its database.
class SqlStore : public Store {
  public:
    void write(const std::function<void(StoreTx&)>& work) override;
    void writeLater(std::function<void(StoreTx&)> work, Done done) override;
    void read(const std::function<void(StoreTx&)>& work) override;
    void bulkInsertScores(const std::string& board, const std::vector<ScoreEntry>& rows) override;
    int schemaVersion() override;
    StoreHealth health() override;

  protected:
    explicit SqlStore(const SqlDialect& dialect) : dialect_(dialect) {}
    // Migrates the schema, then tries a first write so that health() knows from the start
    // whether the database takes writes.
    void migrate();
    // Runs work inside one transaction: committed when it returns, rolled back when it throws.
    virtual void transaction(bool write, const std::function<void(SqlConnection&)>& work) = 0;
    // A write transaction whose caller does not wait; by default run at once on this thread.
    using Work = std::function<void(SqlConnection&)>;
    virtual void transactionLater(Work work, Done done);

  private:
    StoreHealth probe();

    const SqlDialect& dialect_;
    TopPageCache pages_;
    CleanupSchedule cleanups_;
    std::mutex healthMutex_;
    StoreHealth health_;
    std::chrono::steady_clock::time_point checkedAt_{};
    bool checking_ = false;
};

}  // namespace tolka::server

#pragma once

#include "server/store/Store.h"
#include "server/store/sql/SqlConnection.h"
#include "server/store/sql/SqlDialect.h"

namespace tolka::server {

// What both SQL stores share; a subclass says how a transaction runs on its database.
class SqlStore : public Store {
  public:
    void write(const std::function<void(StoreTx&)>& work) override;
    void read(const std::function<void(StoreTx&)>& work) override;
    void bulkInsertScores(const std::string& board, const std::vector<ScoreEntry>& rows) override;
    int schemaVersion() override;

  protected:
    explicit SqlStore(const SqlDialect& dialect) : dialect_(dialect) {}
    void migrate();
    // Runs work inside one transaction: committed when it returns, rolled back when it throws.
    virtual void transaction(bool write, const std::function<void(SqlConnection&)>& work) = 0;

  private:
    const SqlDialect& dialect_;
};

}  // namespace tolka::server

#pragma once

#include <cstdint>
#include <string>

#include "server/store/sql/SqlConnection.h"
#include "server/store/sql/StatementCache.h"

struct pg_conn;

namespace tolka::server {

// One libpq connection. Each statement text is prepared once per connection ("?" placeholders
// become $1, $2, ...) and executed by name afterwards; the least recently used is deallocated
// when the connection holds kStatementCacheSize of them.
class PgConnection : public SqlConnection {
  public:
    explicit PgConnection(const std::string& url);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    std::vector<SqlRow> query(const std::string& sql,
                              const std::vector<SqlValue>& params = {}) override;
    void script(const std::string& sql) override;
    // COPY FROM STDIN: many times faster than INSERTs for bulk loading.
    void insertRows(const std::string& table, const std::vector<std::string>& columns,
                    const std::vector<std::vector<SqlValue>>& rows) override;
    bool broken() const;
    std::size_t preparedStatements() const override { return prepared_.size(); }

  private:
    const std::string& prepared(const std::string& sql, int params);

    pg_conn* conn_ = nullptr;
    StatementCache<std::string> prepared_;  // statement text -> statement name
    uint64_t named_ = 0;                    // names are never reused on one connection
};

}  // namespace tolka::server

#pragma once

#include <map>
#include <string>

#include "server/store/sql/SqlConnection.h"

struct pg_conn;

namespace tolka::server {

// One libpq connection. Each statement text is prepared once per connection ("?" placeholders
// become $1, $2, ...) and executed by name afterwards.
class PgConnection : public SqlConnection {
  public:
    explicit PgConnection(const std::string& url);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params) override;
    void script(const std::string& sql) override;
    // COPY FROM STDIN: many times faster than INSERTs for bulk loading.
    void insertRows(const std::string& table, const std::vector<std::string>& columns,
                    const std::vector<std::vector<SqlValue>>& rows) override;
    bool broken() const;

  private:
    const std::string& prepared(const std::string& sql, int params);

    pg_conn* conn_ = nullptr;
    std::map<std::string, std::string> prepared_;  // statement text -> statement name
};

}  // namespace tolka::server

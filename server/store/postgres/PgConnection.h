#pragma once

#include <map>
#include <string>

#include "server/store/sql/SqlConnection.h"

struct pg_conn;

namespace tolka::server {

// One libpq connection. "?" placeholders become $1, $2, ... once per statement text.
class PgConnection : public SqlConnection {
  public:
    explicit PgConnection(const std::string& url);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params) override;
    void script(const std::string& sql) override;
    bool broken() const;

  private:
    const std::string& numbered(const std::string& sql);

    pg_conn* conn_ = nullptr;
    std::map<std::string, std::string> numbered_;
};

}  // namespace tolka::server

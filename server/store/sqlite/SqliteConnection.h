#pragma once

#include <map>
#include <string>

#include "server/store/sql/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tolka::server {

// One SQLite connection in WAL mode with its prepared statements kept for reuse.
class SqliteConnection : public SqlConnection {
  public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params) override;
    void script(const std::string& sql) override;

  private:
    sqlite3_stmt* prepare(const std::string& sql);
    [[noreturn]] void fail(int code, const std::string& what);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace tolka::server

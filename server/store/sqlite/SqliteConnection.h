#pragma once

#include <string>

#include "server/store/sql/SqlConnection.h"
#include "server/store/sql/StatementCache.h"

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

    void each(const std::string& sql, const std::vector<SqlValue>& params,
              SqlRowReader read) override;
    void script(const std::string& sql) override;
    // Without RETURNING, which SQLite runs through a temporary table of its own each time (as
    // costly as the insert): the row's key and the count come from the connection.
    int64_t insertGivingKey(const std::string& insert, const std::vector<SqlValue>& params,
                            const std::string& key) override;
    bool changesRow(const std::string& write, const std::vector<SqlValue>& params) override;

    // Runs a statement without parameters or rows (BEGIN, COMMIT, SAVEPOINT...), prepared once.
    void execute(const std::string& sql);
    // False when SQLite has ended the transaction by itself (a disk full, an I/O error).
    bool inTransaction() const;
    sqlite3* handle() const { return db_; }
    std::size_t preparedStatements() const override { return statements_.size(); }

  private:
    sqlite3_stmt* prepare(const std::string& sql);
    [[noreturn]] void fail(int code, const std::string& what);

    sqlite3* db_ = nullptr;
    StatementCache<sqlite3_stmt*> statements_;
};

}  // namespace tolka::server

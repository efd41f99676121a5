#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/store/Store.h"

namespace tolka::server {

using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;

// One result row. A driver hands integers over as integers where it knows them (SQLite) and
// as text otherwise (PostgreSQL's text results); i64 and str read either.
struct SqlRow {
    std::vector<SqlValue> cells;

    bool isNull(std::size_t column) const;
    int64_t i64(std::size_t column) const;
    std::string str(std::size_t column) const;
};

// Prepared statements kept per connection: far more than the store's distinct queries, few
// enough that no client can make a connection hold an unbounded number.
constexpr std::size_t kStatementCacheSize = 256;

// A database error; Retry marks a conflict that the same transaction may win when run again.
class SqlError : public StoreError {
  public:
    enum class Kind { Retry, Unique, Other };
    SqlError(Kind kind, const std::string& message) : StoreError(message), kind_(kind) {}
    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

// One connection of a driver. SQL uses "?" placeholders whatever the driver. Not thread safe:
// a connection belongs to one transaction at a time.
class SqlConnection {
  public:
    virtual ~SqlConnection() = default;
    virtual std::vector<SqlRow> query(const std::string& sql,
                                      const std::vector<SqlValue>& params = {}) = 0;
    // Several statements without parameters (schema migrations).
    virtual void script(const std::string& sql) = 0;
    // Statements prepared and kept by this connection, never more than kStatementCacheSize.
    virtual std::size_t preparedStatements() const = 0;
    // Many rows into one table (bulk loading): multi-row INSERTs unless the driver has better.
    virtual void insertRows(const std::string& table, const std::vector<std::string>& columns,
                            const std::vector<std::vector<SqlValue>>& rows);
};

}  // namespace tolka::server

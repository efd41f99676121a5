#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

// The row a driver is on, read where the driver holds it: nothing is copied but what the
// reader takes. Valid only inside the callback it is handed to.
class SqlCursor {
  public:
    virtual int columns() const = 0;
    virtual bool isNull(int column) const = 0;
    // An integer cell, or a text holding one (throws StoreError on other text); 0 for NULL.
    virtual int64_t i64(int column) const = 0;
    // Any cell as text ("" for NULL); valid until the cursor moves on.
    virtual std::string_view text(int column) const = 0;
    virtual SqlValue value(int column) const = 0;
    std::string str(int column) const { return std::string(text(column)); }

  protected:
    ~SqlCursor() = default;
};

// A callable taking each row, held by reference (no copy, no allocation): the callable must
// outlive the call it is passed to, as a lambda written in the call's arguments does.
class SqlRowReader {
  public:
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, SqlRowReader>)
    SqlRowReader(F&& read)  // NOLINT: converts implicitly, as a lambda does to std::function
        : target_(const_cast<void*>(static_cast<const void*>(&read))),
          call_([](void* target, const SqlCursor& row) {
              (*static_cast<std::remove_reference_t<F>*>(target))(row);
          }) {}
    void operator()(const SqlCursor& row) const { call_(target_, row); }

  private:
    void* target_;
    void (*call_)(void*, const SqlCursor&);
};

// The integer a text cell holds; throws StoreError when it holds something else.
int64_t parseInteger(std::string_view text);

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
    // Runs a statement and hands each result row to `read`, in order.
    virtual void each(const std::string& sql, const std::vector<SqlValue>& params,
                      SqlRowReader read) = 0;
    // A statement whose rows nobody reads (a write): a driver may send it later, with the next
    // statement whose rows are read or with the commit, in one round trip; a failure then
    // fails that statement, and so the transaction.
    virtual void command(const std::string& sql, const std::vector<SqlValue>& params = {});
    // An INSERT of one row into a table whose `key` is its auto-numbered integer key: answers
    // the number the row was given.
    virtual int64_t insertGivingKey(const std::string& insert, const std::vector<SqlValue>& params,
                                    const std::string& key);
    // A write that may change nothing (ON CONFLICT DO NOTHING, a DELETE by key): answers whether
    // it changed a row.
    virtual bool changesRow(const std::string& write, const std::vector<SqlValue>& params);
    // The rows copied out, for callers that keep them.
    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params = {});
    // Several statements without parameters (schema migrations).
    virtual void script(const std::string& sql) = 0;
    // Statements prepared and kept by this connection, never more than kStatementCacheSize.
    virtual std::size_t preparedStatements() const = 0;
    // Many rows into one table (bulk loading): multi-row INSERTs unless the driver has better.
    virtual void insertRows(const std::string& table, const std::vector<std::string>& columns,
                            const std::vector<std::vector<SqlValue>>& rows);
};

}  // namespace tolka::server

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/store/sql/SqlConnection.h"
#include "server/store/sql/StatementCache.h"

struct pg_conn;
struct pg_result;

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

    void each(const std::string& sql, const std::vector<SqlValue>& params,
              SqlRowReader read) override;
    // Inside a transaction, deferred: sent with the next statement whose rows are read, or
    // with the COMMIT, in one pipeline, so a transaction's writes cost no round trips of their
    // own. The first failure in a pipeline is the error of the statement sent last.
    void command(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void script(const std::string& sql) override;
    // COPY FROM STDIN: many times faster than INSERTs for bulk loading.
    void insertRows(const std::string& table, const std::vector<std::string>& columns,
                    const std::vector<std::vector<SqlValue>>& rows) override;
    // A statement without parameters whose result nothing waits for (BEGIN, SAVEPOINT,
    // RELEASE): sent with the next query or script in one round trip, whose error it becomes
    // when it fails.
    void defer(std::string sql);
    // Forgets what was deferred and not yet sent (a transaction given up before its commit).
    void discardDeferred();
    // Ends a read-only transaction without waiting: the COMMIT is sent now and its answer
    // read when the connection is next used, so a read returns a round trip sooner. Nothing
    // of a read depends on its commit.
    void commitUnanswered();
    bool broken() const;
    std::size_t preparedStatements() const override { return prepared_.size(); }

  private:
    const std::string& prepared(const std::string& sql, int params);
    // The deferred statements, then one statement (prepared by name, or a text, or none), in a
    // pipeline; the first failure's result, else the last statement's.
    pg_result* pipelined(const std::string* name, const std::string* text, int count,
                         const char* const* values);

    struct Parameters;
    struct Deferred {
        std::string sql;  // a prepared statement's name, or a text without parameters
        bool prepared = false;
        std::vector<std::optional<std::string>> params;
    };
    // Reads the answer to a COMMIT that commitUnanswered sent, before anything else is sent.
    void settle();

    std::vector<Deferred> deferred_;
    bool unanswered_ = false;
    pg_conn* conn_ = nullptr;
    StatementCache<std::string> prepared_;  // statement text -> statement name
    uint64_t named_ = 0;                    // names are never reused on one connection
};

}  // namespace tolka::server

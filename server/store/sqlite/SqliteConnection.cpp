#include "server/store/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <mutex>

namespace tolka::server {
namespace {

// SQLite's memory statistics take one process-wide lock on every allocation, which every
// connection of every thread contends for; the server never reads them. This must happen
// before SQLite initialises, so before the first connection opens.
void configureLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

SqlError::Kind kindOf(int code) {
    int primary = code & 0xff;
    auto kind = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? SqlError::Kind::Retry
                : code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY
                    ? SqlError::Kind::Unique
                    : SqlError::Kind::Other;
    return kind;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path)
    : statements_(kStatementCacheSize,
                  [](sqlite3_stmt*& statement) { sqlite3_finalize(statement); }) {
    configureLibrary();
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(SqlError::Kind::Other, "cannot open " + path + ": " + message);
    }
    // The writer is serialised inside the process; the timeout only covers checkpoints and
    // other processes (the admin command) touching the same file.
    sqlite3_busy_timeout(db_, 5000);
    // Temporary storage in memory: each write's savepoint keeps the pages it changes in a
    // journal of small chunks, where by default it takes (and frees) a 64 KiB one each time.
    script(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON; "
        "PRAGMA cache_size = -32768; PRAGMA temp_store = MEMORY;");
}

SqliteConnection::~SqliteConnection() {
    statements_.clear();
    sqlite3_close(db_);
}

void SqliteConnection::fail(int code, const std::string& what) {
    throw SqlError(kindOf(code), what + ": " + sqlite3_errmsg(db_));
}

sqlite3_stmt* SqliteConnection::prepare(const std::string& sql) {
    if (auto* found = statements_.find(sql)) return *found;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) fail(rc, "prepare");
    return statements_.add(sql, statement);
}

namespace {

// The row a statement stands on.
class SqliteCursor final : public SqlCursor {
  public:
    explicit SqliteCursor(sqlite3_stmt* statement)
        : statement_(statement), columns_(sqlite3_column_count(statement)) {}

    int columns() const override { return columns_; }
    bool isNull(int column) const override {
        return sqlite3_column_type(statement_, column) == SQLITE_NULL;
    }
    int64_t i64(int column) const override {
        switch (sqlite3_column_type(statement_, column)) {
            case SQLITE_INTEGER:
                return sqlite3_column_int64(statement_, column);
            case SQLITE_NULL:
                return 0;
            default:
                return parseInteger(text(column));
        }
    }
    std::string_view text(int column) const override {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        if (!text) return {};
        return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
    }
    SqlValue value(int column) const override {
        switch (sqlite3_column_type(statement_, column)) {
            case SQLITE_NULL:
                return nullptr;
            case SQLITE_INTEGER:
                return static_cast<int64_t>(sqlite3_column_int64(statement_, column));
            default:
                return std::string(text(column));
        }
    }

  private:
    sqlite3_stmt* statement_;
    int columns_;
};

}  // namespace

void SqliteConnection::each(const std::string& sql, const std::vector<SqlValue>& params,
                            SqlRowReader read) {
    sqlite3_stmt* statement = prepare(sql);
    for (std::size_t i = 0; i < params.size(); ++i) {
        int index = static_cast<int>(i + 1);
        const auto& value = params[i];
        if (const auto* number = std::get_if<int64_t>(&value)) {
            sqlite3_bind_int64(statement, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // The parameters outlive the statement's run, so SQLite need not copy them.
            sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_null(statement, index);
        }
    }
    // Reset and unbound however the run ends: no statement keeps pointers into the
    // parameters, nor a read lock, past this call.
    struct Finish {
        sqlite3_stmt* statement;
        ~Finish() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } finish{statement};
    const SqliteCursor cursor(statement);
    while (true) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) {
            const int code = sqlite3_extended_errcode(db_);
            sqlite3_reset(statement);
            fail(code, "query");
        }
        read(cursor);
    }
}

int64_t SqliteConnection::insertGivingKey(const std::string& insert,
                                          const std::vector<SqlValue>& params,
                                          const std::string&) {
    command(insert, params);
    return sqlite3_last_insert_rowid(db_);
}

bool SqliteConnection::changesRow(const std::string& write, const std::vector<SqlValue>& params) {
    command(write, params);
    return sqlite3_changes(db_) > 0;
}

void SqliteConnection::execute(const std::string& sql) {
    sqlite3_stmt* statement = prepare(sql);
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(sqlite3_extended_errcode(db_), sql);
}

bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::script(const std::string& sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : "";
        sqlite3_free(error);
        throw SqlError(kindOf(sqlite3_extended_errcode(db_)), "script: " + message);
    }
}

}  // namespace tolka::server

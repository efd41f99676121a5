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
    script(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON; "
        "PRAGMA cache_size = -32768;");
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

std::vector<SqlRow> SqliteConnection::query(const std::string& sql,
                                            const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = prepare(sql);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < params.size(); ++i) {
        int index = static_cast<int>(i + 1);
        const auto& value = params[i];
        if (std::holds_alternative<int64_t>(value)) {
            sqlite3_bind_int64(statement, index, std::get<int64_t>(value));
        } else if (std::holds_alternative<std::string>(value)) {
            const auto& text = std::get<std::string>(value);
            // The parameters outlive the statement's run, so SQLite need not copy them.
            sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_null(statement, index);
        }
    }
    std::vector<SqlRow> rows;
    const int columns = sqlite3_column_count(statement);
    while (true) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            sqlite3_reset(statement);
            fail(sqlite3_extended_errcode(db_), "query");
        }
        SqlRow row;
        row.cells.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_NULL:
                    row.cells.emplace_back(nullptr);
                    break;
                case SQLITE_INTEGER:
                    row.cells.emplace_back(
                        static_cast<int64_t>(sqlite3_column_int64(statement, c)));
                    break;
                default: {
                    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    row.cells.emplace_back(std::string(text, sqlite3_column_bytes(statement, c)));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rows;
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

#include "server/store/sqlite/SqliteStore.h"

namespace tolka::server {

SqliteStore::SqliteStore(const std::string& path, unsigned readers)
    : SqlStore(SqlDialect::sqlite()),
      writer_(std::make_unique<SqliteConnection>(path)),
      readers_([path] { return std::make_unique<SqliteConnection>(path); }, readers) {
    migrate();
}

void SqliteStore::run(SqlConnection& connection, const char* begin,
                      const std::function<void(SqlConnection&)>& work) {
    connection.script(begin);
    try {
        work(connection);
        connection.script("COMMIT");
    } catch (...) {
        try {
            connection.script("ROLLBACK");
        } catch (const SqlError&) {
            // Already rolled back by SQLite itself; the original error is the one to report.
        }
        throw;
    }
}

void SqliteStore::transaction(bool write, const std::function<void(SqlConnection&)>& work) {
    if (write) {
        std::lock_guard lock(writerMutex_);
        run(*writer_, "BEGIN IMMEDIATE", work);
    } else {
        readers_.with([&](SqlConnection& connection) { run(connection, "BEGIN", work); });
    }
}

}  // namespace tolka::server

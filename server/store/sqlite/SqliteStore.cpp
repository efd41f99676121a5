/*
 * Sends writes to the single SqliteWriter, either queued with a callback or waited for, and runs
 * reads on a pooled connection. A read sits between BEGIN and COMMIT so that its queries share one
 * snapshot; if its work throws, the transaction is rolled back and the error passed on.
 */
#include "server/store/sqlite/SqliteStore.h"

namespace tolka::server {

SqliteStore::SqliteStore(const std::string& path, unsigned readers)
    : SqlStore(SqlDialect::sqlite()),
      writer_(std::make_unique<SqliteWriter>(path)),
      readers_([path] { return std::make_unique<SqliteConnection>(path); }, readers) {
    migrate();
}

void SqliteStore::transactionLater(Work work, Done done) {
    writer_->submit(std::move(work), std::move(done));
}

void SqliteStore::transaction(bool write, const std::function<void(SqlConnection&)>& work) {
    if (write) {
        writer_->run(work);
        return;
    }
    readers_.with([&](SqlConnection& pooled) {
        auto& connection = static_cast<SqliteConnection&>(pooled);
        connection.execute("BEGIN");
        try {
            work(connection);
            connection.execute("COMMIT");
        } catch (...) {
            try {
                // SQLite may have ended the transaction by itself, and a ROLLBACK outside one is
                // an error.
                if (connection.inTransaction()) connection.execute("ROLLBACK");
            } catch (const SqlError&) {
                // The original error is the one to report.
            }
            throw;
        }
    });
}

}  // namespace tolka::server

#include "server/store/sql/SqlStore.h"

#include <algorithm>

#include "server/store/sql/SqlMigrations.h"
#include "server/store/sql/SqlStoreTx.h"

namespace tolka::server {

void SqlStore::write(const std::function<void(StoreTx&)>& work) {
    transaction(true, [&](SqlConnection& connection) {
        SqlStoreTx tx(connection, dialect_, true);
        work(tx);
    });
}

void SqlStore::read(const std::function<void(StoreTx&)>& work) {
    transaction(false, [&](SqlConnection& connection) {
        SqlStoreTx tx(connection, dialect_, false);
        work(tx);
    });
}

void SqlStore::bulkInsertScores(const std::string& board, const std::vector<ScoreEntry>& rows) {
    // Moderate transactions keep the writer from holding its lock for minutes.
    constexpr std::size_t kChunk = 200000;
    for (std::size_t start = 0; start < rows.size(); start += kChunk) {
        std::vector<ScoreEntry> chunk(rows.begin() + start,
                                      rows.begin() + std::min(rows.size(), start + kChunk));
        transaction(true, [&](SqlConnection& connection) {
            SqlStoreTx(connection, dialect_, true).insertScores(board, chunk);
        });
    }
}

int SqlStore::schemaVersion() {
    int version = 0;
    // A write transaction: the first look creates the version table.
    transaction(true, [&](SqlConnection& connection) {
        version = SqlMigrations::currentVersion(connection);
    });
    return version;
}

void SqlStore::migrate() {
    transaction(true,
                [&](SqlConnection& connection) { SqlMigrations::migrate(connection, dialect_); });
}

}  // namespace tolka::server

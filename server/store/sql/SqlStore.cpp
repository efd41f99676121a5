#include "server/store/sql/SqlStore.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <memory>

#include "server/store/sql/SqlMigrations.h"
#include "server/store/sql/SqlStoreTx.h"

namespace tolka::server {

void SqlStore::write(const std::function<void(StoreTx&)>& work) {
    bool reached = false;
    transaction(true, [&](SqlConnection& connection) {
        reached = false;  // work that runs again starts over
        SqlStoreTx tx(connection, dialect_, true, {&pages_, 0, &reached}, &cleanups_);
        work(tx);
    });
    // After the commit, so that no reader keeps a page read from before it.
    if (reached) pages_.changed();
}

void SqlStore::writeLater(std::function<void(StoreTx&)> work, Done done) {
    auto reached = std::make_shared<bool>(false);
    transactionLater(
        [this, work = std::move(work), reached](SqlConnection& connection) {
            *reached = false;  // work that runs again starts over
            SqlStoreTx tx(connection, dialect_, true, {&pages_, 0, reached.get()}, &cleanups_);
            work(tx);
        },
        [this, reached, done = std::move(done)](std::exception_ptr error) {
            if (!error && *reached) pages_.changed();
            done(error);
        });
}

void SqlStore::transactionLater(Work work, Done done) {
    done(failureOf([&] { transaction(true, work); }));
}

void SqlStore::read(const std::function<void(StoreTx&)>& work) {
    // Taken before the transaction sees the database: see TopPageCache.
    const uint64_t generation = pages_.generation();
    transaction(false, [&](SqlConnection& connection) {
        SqlStoreTx tx(connection, dialect_, false, {&pages_, generation, nullptr});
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
        pages_.changed();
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
    health_ = probe();
    checkedAt_ = std::chrono::steady_clock::now();
}

StoreHealth SqlStore::probe() {
    try {
        // A database can answer reads and still refuse every write (a read-only file or
        // filesystem, a standby): only a write tells.
        transaction(true, [](SqlConnection& connection) {
            connection.query(
                "INSERT INTO store_probe (id, checked_at) VALUES (1, ?) "
                "ON CONFLICT (id) DO UPDATE SET checked_at = excluded.checked_at",
                {static_cast<int64_t>(std::time(nullptr))});
        });
        return {};
    } catch (const std::exception& error) {
        return {false, error.what()};
    }
}

StoreHealth SqlStore::health() {
    constexpr auto kInterval = std::chrono::seconds(1);
    {
        std::lock_guard lock(healthMutex_);
        if (checking_ || std::chrono::steady_clock::now() - checkedAt_ < kInterval) return health_;
        checking_ = true;
    }
    StoreHealth result = probe();
    if (!result.ok)
        std::cerr << "tolka-server: the store is unavailable: " << result.problem << "\n";
    std::lock_guard lock(healthMutex_);
    health_ = result;
    checkedAt_ = std::chrono::steady_clock::now();
    checking_ = false;
    return result;
}

}  // namespace tolka::server

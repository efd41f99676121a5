/*
 * Runs the store's transactions on PostgreSQL. Both entry points lead to run, which borrows a
 * pooled connection, queues the BEGIN, lets the work issue its statements, ends with a COMMIT and
 * repeats all of it after a conflict. Callers that wait use pool_ on their own thread; deferred
 * writes pass through writers_ to a second pool with one connection per writer thread, so they
 * don't compete with waiting callers for connections.
 */
#include "server/store/postgres/PgStore.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "server/store/postgres/PgConnection.h"

namespace tolka::server {
namespace {

constexpr int kMaxAttempts = 20;

void rollbackQuietly(SqlConnection& connection) {
    // Writes not sent yet are dropped rather than sent to be undone.
    static_cast<PgConnection&>(connection).discardDeferred();
    try {
        connection.script("ROLLBACK");
    } catch (const SqlError&) {
        // A broken connection has no transaction left; the pool drops it.
    }
}

// The upper limit doubles with each attempt up to 64 ms: attempt 1 sleeps 1 to 2 ms, attempt 3 1
// to 8 ms, attempt 6 and later 1 to 64 ms. The random choice keeps transactions that collided from
// colliding again in step.
void backOff(int attempt) {
    thread_local std::mt19937 random{std::random_device{}()};
    int limit = 1 << std::min(attempt, 6);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(1, limit)(random)));
}

}  // namespace

PgStore::PgStore(const std::string& url, unsigned poolSize, unsigned writers)
    : SqlStore(SqlDialect::postgresql()),
      pool_([url] { return std::make_unique<PgConnection>(url); }, poolSize),
      writerConnections_([url] { return std::make_unique<PgConnection>(url); },
                         std::max(1u, writers)) {
    // The tables are brought up to date before any writer thread exists.
    migrate();
    writers_ = std::make_unique<ThreadPool>(std::max(1u, writers));
}

PgStore::~PgStore() {
    writers_.reset();  // every queued write is committed and answered first
}

void PgStore::transaction(bool write, const std::function<void(SqlConnection&)>& work) {
    run(pool_, write, work);
}

void PgStore::transactionLater(Work work, Done done) {
    // Both callables run on a writer thread; done gets the outcome only after run has committed or
    // given up.
    writers_->submit([this, work = std::move(work), done = std::move(done)] {
        done(failureOf([&] { run(writerConnections_, true, work); }));
    });
}

void PgStore::run(ConnectionPool& pool, bool write,
                  const std::function<void(SqlConnection&)>& work) {
    pool.with(
        [&](SqlConnection& connection) {
            for (int attempt = 1;; ++attempt) {
                try {
                    // Sent with the first statement, in one round trip.
                    static_cast<PgConnection&>(connection).defer(write ? "BEGIN"
                                                                      : "BEGIN READ ONLY");
                    // The work starts from the beginning on each attempt, so whatever it changes
                    // outside the database must bear being done again.
                    work(connection);
                    if (write) {
                        connection.script("COMMIT");
                    } else {
                        static_cast<PgConnection&>(connection).commitUnanswered();
                    }
                    return;
                } catch (const SqlError& error) {
                    rollbackQuietly(connection);
                    // In a write, a unique violation can mean that another transaction inserted
                    // the key first; the next attempt can then see that row. A duplicate that
                    // persists reaches the caller after kMaxAttempts.
                    bool again = error.kind() == SqlError::Kind::Retry ||
                                 (write && error.kind() == SqlError::Kind::Unique);
                    if (!again || attempt >= kMaxAttempts ||
                        static_cast<PgConnection&>(connection).broken())
                        throw;
                    backOff(attempt);
                } catch (...) {
                    // The work itself gave up: nothing of it may stay on the pooled connection.
                    rollbackQuietly(connection);
                    throw;
                }
            }
        },
        [](SqlConnection& connection) { return !static_cast<PgConnection&>(connection).broken(); });
}

}  // namespace tolka::server

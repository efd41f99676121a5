#include "server/store/sql/ConnectionPool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/store/sqlite/SqliteConnection.h"

namespace tolka::server::test {
namespace {

struct ConnectionLost : std::runtime_error {
    ConnectionLost() : std::runtime_error("connection lost") {}
};

// Many threads share a small pool of real connections; some work breaks its connection, which
// is then dropped and reopened. Never more than the pool's size are open or in use, and every
// piece of work runs. Under ThreadSanitizer this also proves the pool's bookkeeping is locked.
TEST(ConnectionPoolTest, ManyThreadsShareFewConnections) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("tolka-pool-" + std::to_string(::getpid()) + ".db");
    constexpr unsigned kSize = 3, kThreads = 12, kRounds = 300;
    std::atomic<int> opened{0}, inUse{0}, mostInUse{0}, runs{0}, dropped{0};
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    // The file is made first, as a store makes it before it opens its pool: connections opening
    // a new file at once race to switch it to WAL, and the loser is refused "database is locked".
    SqliteConnection{path.string()};
    ConnectionPool pool(
        [&] {
            ++opened;
            return std::make_unique<SqliteConnection>(path.string());
        },
        kSize);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (unsigned round = 0; round < kRounds; ++round) {
                const bool breaks = (round + t) % 17 == 0;
                try {
                    pool.with(
                        [&](SqlConnection& db) {
                            int now = ++inUse;
                            for (int seen = mostInUse; now > seen;)
                                if (mostInUse.compare_exchange_weak(seen, now)) break;
                            db.query("SELECT 1");
                            ++runs;
                            --inUse;
                            if (breaks) throw ConnectionLost();
                        },
                        [&](SqlConnection&) {
                            ++dropped;
                            return false;
                        });
                } catch (const ConnectionLost&) {
                } catch (const std::exception& error) {
                    std::lock_guard lock(failuresMutex);
                    failures.push_back(error.what());
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::filesystem::remove(path);
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(runs, static_cast<int>(kThreads * kRounds));
    EXPECT_LE(mostInUse, static_cast<int>(kSize));
    EXPECT_GE(dropped, 1);
    // Each dropped connection may be replaced once; no more are ever opened.
    EXPECT_LE(opened, static_cast<int>(kSize) + dropped);
}

}  // namespace
}  // namespace tolka::server::test

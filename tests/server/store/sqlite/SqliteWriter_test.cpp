#include "server/store/sqlite/SqliteWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/server/support/TestStores.h"

namespace tolka::server::test {
namespace {

class SqliteWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = makeTempDir("tolka-writer-");
        path = (dir / "w.db").string();
        writer = std::make_unique<SqliteWriter>(path);
        writer->run([](SqlConnection& db) { db.script("CREATE TABLE t (k TEXT PRIMARY KEY)"); });
    }
    void TearDown() override {
        writer.reset();
        std::filesystem::remove_all(dir);
    }
    void insert(SqlConnection& db, const std::string& key) {
        db.query("INSERT INTO t (k) VALUES (?)", {key});
    }
    bool stored(const std::string& key) {
        SqliteConnection reader(path);
        return !reader.query("SELECT k FROM t WHERE k = ?", {key}).empty();
    }
    // Holds the writer for a moment, so that the writes started meanwhile queue and are
    // committed together in its next batch.
    std::thread holdWriter() {
        std::atomic<bool> holding{false};
        std::thread holder([&] {
            writer->run([&](SqlConnection&) {
                holding = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            });
        });
        while (!holding) std::this_thread::yield();
        return holder;
    }

    std::filesystem::path dir;
    std::string path;
    std::unique_ptr<SqliteWriter> writer;
};

// Writes queued together: each failure (an error of the work, a constraint of the database, a
// work that ends the transaction itself) is answered to its own caller and undoes only its own
// changes; every other write is committed.
TEST_F(SqliteWriterTest, AFailingWriteFailsAloneInItsBatch) {
    writer->run([&](SqlConnection& db) { insert(db, "taken"); });
    enum class Way { Commits, Throws, BreaksAConstraint, EndsTheTransaction };
    const std::vector<Way> ways{Way::Commits, Way::Throws,
                                Way::Commits, Way::BreaksAConstraint,
                                Way::Commits, Way::EndsTheTransaction,
                                Way::Commits};
    std::vector<int> failed(ways.size(), -1);
    std::thread holder = holdWriter();
    std::vector<std::thread> writers;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        writers.emplace_back([&, i] {
            const std::string key = "k" + std::to_string(i);
            try {
                writer->run([&](SqlConnection& db) {
                    insert(db, key);
                    if (ways[i] == Way::Throws) throw std::runtime_error("refused");
                    if (ways[i] == Way::BreaksAConstraint) insert(db, "taken");
                    if (ways[i] == Way::EndsTheTransaction) db.script("ROLLBACK");
                });
                failed[i] = 0;
            } catch (const std::exception&) {
                failed[i] = 1;
            }
        });
    }
    holder.join();
    for (auto& thread : writers) thread.join();
    for (std::size_t i = 0; i < ways.size(); ++i) {
        const bool commits = ways[i] == Way::Commits;
        EXPECT_EQ(failed[i], commits ? 0 : 1) << i;
        EXPECT_EQ(stored("k" + std::to_string(i)), commits) << i;
    }
}

// Many writers at once: every write answered as done is in the database, once.
TEST_F(SqliteWriterTest, EveryAnsweredWriteIsCommitted) {
    constexpr int kThreads = 12, kEach = 50;
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                writer->run([&](SqlConnection& db) { insert(db, std::to_string(t * 1000 + i)); });
                ++answered;
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(answered, kThreads * kEach);
    SqliteConnection reader(path);
    EXPECT_EQ(reader.query("SELECT COUNT(*) FROM t").at(0).i64(0), kThreads * kEach);
}

// Writes queued without waiting: each is answered on the answering thread after its commit (a
// reader on another connection already sees it then), and closing the writer answers every
// write still queued.
TEST_F(SqliteWriterTest, QueuedWritesAreAnsweredAfterTheirCommit) {
    constexpr int kWrites = 200;
    std::atomic<int> answered{0}, visible{0}, failed{0};
    std::thread holder = holdWriter();
    for (int i = 0; i < kWrites; ++i) {
        const std::string key = "q" + std::to_string(i);
        writer->submit([this, key](SqlConnection& db) { insert(db, key); },
                       [&, key](std::exception_ptr error) {
                           ++answered;
                           if (error) ++failed;
                           if (stored(key)) ++visible;
                       });
    }
    holder.join();
    writer.reset();
    EXPECT_EQ(answered, kWrites);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(visible, kWrites);
}

// Checkpoints run beside the writer, yet a log written without pause still starts over again
// and again instead of growing without end.
TEST_F(SqliteWriterTest, CheckpointsLetTheLogStartOver) {
    writer.reset();
    writer = std::make_unique<SqliteWriter>(path, SqliteCheckpoints{100, 1000});
    const std::string filler(3000, 'x');
    for (int i = 0; i < 10000; ++i)
        writer->run([&](SqlConnection& db) { insert(db, std::to_string(i) + filler); });
    // The log's header counts how often it started over (big-endian, at byte 12).
    std::ifstream wal(path + "-wal", std::ios::binary);
    unsigned char header[16] = {};
    ASSERT_TRUE(wal.read(reinterpret_cast<char*>(header), sizeof header));
    const uint32_t restarts = uint32_t{header[12]} << 24 | uint32_t{header[13]} << 16 |
                              uint32_t{header[14]} << 8 | header[15];
    // 10 000 rows of 3 KB are over 60 000 pages of log: without restarts it would hold them all.
    EXPECT_GE(restarts, 3u);
    EXPECT_LT(std::filesystem::file_size(path + "-wal"), 60000u * 4096);
}

}  // namespace
}  // namespace tolka::server::test

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "server/app/ServerApp.h"
#include "server/store/Store.h"
#include "tests/server/support/StoreParam.h"
#include "tests/server/support/TestStores.h"

namespace tolka::server::test {
namespace {

std::filesystem::path sqlitePath(const TestStore& store) {
    return store.url().substr(std::string("sqlite:").size());
}

// Waits out the interval in which the store answers its last health result.
StoreHealth freshHealth(Store& store) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    return store.health();
}

class StoreHealthTest : public StoreParam {};

TEST_P(StoreHealthTest, AWorkingStoreIsHealthy) {
    EXPECT_TRUE(store().health().ok);
    EXPECT_TRUE(freshHealth(store()).ok);
}

INSTANTIATE_ON_BOTH_STORES(StoreHealthTest);

// The database file deleted (with its folder) or replaced under a running server: the old file
// would take the writes and answer them, and a restart would not find them.
TEST(SqliteFileGone, WritesAreRefusedAndHealthFails) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        TestStore database("sqlite");
        Store& store = database.store();
        store.write([](StoreTx& tx) { tx.setOption("before", "1"); });
        const auto path = sqlitePath(database);
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path.string() + suffix);
        if (replaced) openStore("sqlite:" + path.string());  // a new, empty database in its place
        EXPECT_THROW(store.write([](StoreTx& tx) { tx.setOption("after", "1"); }), StoreError);
        EXPECT_FALSE(freshHealth(store).ok);
    }
}

// Sets or clears the immutable flag, which even root cannot write through; false when the
// filesystem or the rights do not allow it.
bool setImmutable(const std::filesystem::path& path, bool on) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

class UnwritableDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        database = std::make_unique<TestStore>("sqlite");
        path = sqlitePath(*database);
        // Not the shared-memory index: SQLite maps it, and a mapped page that cannot be
        // written ends the process, which a read-only filesystem would not do.
        for (const char* suffix : {"", "-wal"}) {
            files.push_back(path.string() + suffix);
            if (!setImmutable(files.back(), true)) {
                TearDown();
                GTEST_SKIP() << "cannot make " << files.back() << " unwritable here";
            }
        }
    }
    void TearDown() override {
        for (const auto& file : files) setImmutable(file, false);
        files.clear();
    }
    std::unique_ptr<TestStore> database;
    std::filesystem::path path;
    std::vector<std::filesystem::path> files;
};

// A store whose files stopped taking writes while it ran says so; it recovers with them.
TEST_F(UnwritableDatabase, ARunningStoreNoticesAndRecovers) {
    Store& store = database->store();
    EXPECT_ANY_THROW(store.write([](StoreTx& tx) { tx.setOption("k", "v"); }));
    EXPECT_FALSE(freshHealth(store).ok);
    TearDown();
    EXPECT_TRUE(freshHealth(store).ok);
}

// A server does not start on a database it cannot write: it would pass for ready and refuse
// every save.
TEST_F(UnwritableDatabase, TheServerRefusesToStart) {
    EXPECT_FALSE(openStore(database->url())->health().ok);
    ServerOptions options;
    options.port = 0;
    options.db = database->url();
    options.dataDir = makeTempDir("tolka-data-");
    std::ostringstream log;
    try {
        ServerApp app(options, log);
        ADD_FAILURE() << "the server started";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot be written"), std::string::npos);
    }
    std::filesystem::remove_all(options.dataDir);
}

}  // namespace
}  // namespace tolka::server::test

#include "server/store/sqlite/WriteTurns.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/server/support/TestStores.h"

namespace tolka::server::test {
namespace {

// Whether some open description of the file holds a lock on the byte.
bool locked(const std::string& path, int byte) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    ::fcntl(fd, F_OFD_GETLK, &range);
    ::close(fd);
    return range.l_type != F_UNLCK;
}

class WriteTurnsTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = makeTempDir("tolka-turns-"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string database() const { return (dir / "t.db").string(); }

    std::filesystem::path dir;
};

// A writer that ends its turn and asks for the next one at once comes after the writer that
// was already waiting: without that, a busy server keeps a second one on the file out.
TEST_F(WriteTurnsTest, AWaitingWriterGoesBeforeTheNextTurnOfTheOneThatFinished) {
    WriteTurns busy(database()), waiting(database());
    std::mutex mutex;
    std::vector<std::string> order;
    auto took = [&](const char* who) {
        std::lock_guard lock(mutex);
        order.push_back(who);
    };

    busy.acquire();
    std::thread other([&] {
        waiting.acquire();
        took("waiting");
        waiting.release();
    });
    // It waits at the turnstile (were there none, the order below would show it).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!locked(busy.path(), 0) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    busy.release();
    busy.acquire();
    took("busy");
    busy.release();
    other.join();

    EXPECT_EQ(order, (std::vector<std::string>{"waiting", "busy"}));
}

// A server killed in its turn does not hold the others back.
TEST_F(WriteTurnsTest, ATurnEndsWithTheProcessThatHeldIt) {
    pid_t child = ::fork();
    if (child == 0) {
        WriteTurns turns(database());
        turns.acquire();
        ::pause();
        ::_exit(0);
    }
    WriteTurns turns(database());
    while (!locked(turns.path(), 1)) std::this_thread::yield();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    turns.acquire();
    EXPECT_TRUE(locked(turns.path(), 1));
    turns.release();
    EXPECT_FALSE(locked(turns.path(), 1));
}

TEST_F(WriteTurnsTest, AFolderThatCannotHoldTheLockFileIsNamed) {
    try {
        WriteTurns turns((dir / "missing" / "t.db").string());
        FAIL() << "no error";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("missing/t.db-writers"), std::string::npos);
    }
}

}  // namespace
}  // namespace tolka::server::test

#pragma once

#include <string>

namespace tolka::server {

// Takes turns between the writers of one SQLite file, across processes. SQLite's own write
// lock is polled by a busy handler: a writer that commits batch after batch takes it straight
// back, and a second server on the same file can wait out its whole busy timeout. Here a
// waiter holds a turnstile while it waits for the write turn, so a writer that has just
// finished must let it in before taking another turn. The locks are open-file-description
// locks on "<database>-writers": the kernel drops them when a process dies, even by SIGKILL.
class WriteTurns {
  public:
    explicit WriteTurns(const std::string& databasePath);
    ~WriteTurns();
    WriteTurns(const WriteTurns&) = delete;
    WriteTurns& operator=(const WriteTurns&) = delete;

    // Blocks until this writer's turn (throws, holding nothing, when the lock fails); a turn
    // ends with release().
    void acquire();
    void release() noexcept;

    const std::string& path() const { return path_; }

  private:
    bool lock(int byte, short type) noexcept;

    std::string path_;
    int fd_ = -1;
};

}  // namespace tolka::server

#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/store/sqlite/SqliteConnection.h"
#include "server/store/sqlite/WriteTurns.h"
#include "server/util/ThreadPool.h"

namespace tolka::server {

// When checkpoints run, in WAL pages. From `start` on, checkpoints copy the log into the
// database beside the writer. They cannot finish while commits go on, and the log only starts
// over after one has; so from `catchUp` on, a checkpoint holds the commits back while it copies
// the rest, which keeps the log within about that size.
struct SqliteCheckpoints {
    int start = 1000;
    int catchUp = 32000;
};

// The one connection that writes, with group commit: its thread takes every write queued
// while it committed the last ones, runs each in a savepoint of its own (a failure undoes only
// that write) and commits them all at once; each is answered only after that commit.
// Checkpoints run on a thread of their own, so the writer never waits for their fsync. Servers
// sharing the file take turns batch by batch (WriteTurns).
class SqliteWriter {
  public:
    using Work = std::function<void(SqlConnection&)>;
    using Done = std::function<void(std::exception_ptr error)>;

    explicit SqliteWriter(const std::string& path, SqliteCheckpoints checkpoints = {});
    // Commits every write queued before it returns.
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    // Queues work; done runs on the writer's answering thread once it is committed, or with
    // what the work or the commit threw.
    void submit(Work work, Done done);
    // Runs work in a committed transaction, waiting; rethrows what the work or the commit threw.
    void run(const Work& work);

  private:
    struct Request {
        Work work;
        Done done;
        std::exception_ptr error;
    };

    void writeQueued();
    void commit(std::vector<Request*> batch);
    // Runs one request in its savepoint; false when it failed, with its error kept and its
    // changes undone.
    bool runOne(Request& request);
    void rollbackQuietly();
    // Throws when the file this connection writes is no longer the database's path: committing
    // into a deleted file would answer writes that a restart cannot find.
    void checkFile() const;

    static int walGrew(void* self, struct sqlite3*, const char*, int pages);
    void runCheckpoints();

    std::string path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    SqliteConnection connection_;
    WriteTurns turns_;  // with the writers of other processes on the same file

    std::mutex commitGate_;  // held by the writer for a batch, by a catching-up checkpoint
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::vector<Request> queue_;
    bool closing_ = false;
    std::thread writer_;
    ThreadPool answers_{1};  // runs the completions of committed batches, in order

    // Checkpoints: asked for by the WAL hook after a commit, run by checkpointer_.
    SqliteCheckpoints checkpointPages_;
    SqliteConnection checkpointConnection_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool checkpointDue_ = false;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace tolka::server

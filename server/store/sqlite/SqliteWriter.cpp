/*
 * Takes writes from many threads and commits them in batches on one writer thread. Each request
 * runs in its own savepoint inside a shared transaction, so one COMMIT serves the batch and a
 * failing request normally undoes only itself. Outcomes are stored in the requests and handed to
 * answers_, which calls their callbacks. A third thread copies the write-ahead log back into the
 * database when the commit hook reports that it has grown; commitGate_ lets that thread hold the
 * writer off when the log is too long.
 */
#include "server/store/sqlite/SqliteWriter.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace tolka::server {
namespace {

constexpr int kPageBytes = 4096;

}  // namespace

SqliteWriter::SqliteWriter(const std::string& path, SqliteCheckpoints checkpoints)
    : path_(path),
      connection_(path),
      turns_(path),
      checkpointPages_(checkpoints),
      checkpointConnection_(path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        throw StoreError("cannot find " + path + ": " + std::strerror(errno));
    // Taken after connection_ has opened the path, and so created the file if need be; checkFile()
    // compares against this pair.
    device_ = info.st_dev;
    inode_ = info.st_ino;
    // Replaces SQLite's automatic checkpoint, which would run inside the writer's commit; a log
    // that has started over is cut back to about the size it may reach.
    sqlite3_wal_hook(connection_.handle(), &SqliteWriter::walGrew, this);
    // Widened to 64 bits before multiplying, since an int would overflow from 524288 pages. A
    // catchUp of 1000 gives 4096000 bytes.
    connection_.script("PRAGMA journal_size_limit = " +
                       std::to_string(int64_t{checkpoints.catchUp} * kPageBytes));
    // The threads start last, when the fields they use are ready and a failure above leaves no
    // thread to join.
    checkpointer_ = std::thread([this] { runCheckpoints(); });
    writer_ = std::thread([this] { writeQueued(); });
}

SqliteWriter::~SqliteWriter() {
    {
        // Set under the mutex so that the writer cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(queueMutex_);
        closing_ = true;
    }
    queued_.notify_one();
    writer_.join();
    // Stopped after the writer, which may submit a last batch of answers, and before the
    // checkpointer, which commits can signal until the writer has ended.
    answers_.stop();
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWanted_.notify_one();
    checkpointer_.join();
}

void SqliteWriter::submit(Work work, Done done) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back({std::move(work), std::move(done), nullptr});
    }
    queued_.notify_one();
}

// Blocks until the callback has run, which keeps the locals it captures by reference alive.
// Calling this from inside a work would make the writer thread wait for itself.
void SqliteWriter::run(const Work& work) {
    std::mutex mutex;
    std::condition_variable answered;
    bool finished = false;
    std::exception_ptr failure;
    submit([&work](SqlConnection& connection) { work(connection); },
           [&](std::exception_ptr error) {
               // Held through the notify: otherwise the waiter could return and destroy the
               // condition variable while it is still being notified.
               std::lock_guard lock(mutex);
               failure = error;
               finished = true;
               answered.notify_one();
           });
    std::unique_lock lock(mutex);
    answered.wait(lock, [&] { return finished; });
    if (failure) std::rethrow_exception(failure);
}

void SqliteWriter::writeQueued() {
    std::vector<Request> batch;
    std::unique_lock lock(queueMutex_);
    while (true) {
        queued_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        // Reached with an empty queue only when closing, so requests queued before shutdown are
        // still written.
        if (queue_.empty()) return;
        // Takes everything queued at once. Five requests that arrive during one commit share the
        // next.
        batch.swap(queue_);
        lock.unlock();
        std::vector<Request*> requests;
        requests.reserve(batch.size());
        for (Request& request : batch) requests.push_back(&request);
        commit(std::move(requests));
        // Replies, log lines and waking the connections are the answering thread's work, so
        // the writer goes straight on to the next batch.
        answers_.submit([answered = std::move(batch)] {
            for (const Request& request : answered) {
                try {
                    request.done(request.error);
                } catch (const std::exception& error) {
                    std::cerr << "tolka-server: answering a write failed: " << error.what() << "\n";
                }
            }
        });
        // A moved-from vector has no promised content, and the next swap must put an empty one
        // into the queue.
        batch.clear();
        lock.lock();
    }
}

bool SqliteWriter::runOne(Request& request) {
    try {
        connection_.execute("SAVEPOINT request");
        request.work(connection_);
        connection_.execute("RELEASE request");
        return true;
    } catch (...) {
        request.error = std::current_exception();
    }
    try {
        if (connection_.inTransaction()) {
            // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after it
            // removes it.
            connection_.execute("ROLLBACK TO request");
            connection_.execute("RELEASE request");
        }
    } catch (...) {
        rollbackQuietly();
    }
    return false;
}

void SqliteWriter::commit(std::vector<Request*> batch) {
    // Held for the whole batch, so a catch-up checkpoint and a commit never overlap.
    std::lock_guard gate(commitGate_);
    try {
        turns_.acquire();
    } catch (...) {
        for (Request* request : batch) request->error = std::current_exception();
        return;
    }
    struct TurnEnd {
        WriteTurns& turns;
        ~TurnEnd() { turns.release(); }
    } turnEnd{turns_};
    // A pass ends early only when SQLite itself abandoned the transaction (a full disk, an I/O
    // error): the request that failed keeps its error and the others go again in a new pass
    // (work may run more than once). Every pass settles at least one request.
    while (!batch.empty()) {
        try {
            // Takes the write lock at the start, so a busy database shows up before any work has
            // run.
            connection_.execute("BEGIN IMMEDIATE");
        } catch (...) {
            for (Request* request : batch) request->error = std::current_exception();
            return;
        }
        std::vector<Request*> ran;
        bool abandoned = false;
        std::size_t next = 0;
        while (next < batch.size() && !abandoned) {
            Request* request = batch[next++];
            if (runOne(*request)) {
                ran.push_back(request);
            } else {
                abandoned = !connection_.inTransaction();
            }
        }
        if (abandoned) {
            rollbackQuietly();
            // With A, B, C and D queued, if A succeeds and B loses the transaction, next is 2 and
            // the new batch is A, C, D. A goes again because its changes were lost too; B is left
            // out and keeps its error.
            ran.insert(ran.end(), batch.begin() + static_cast<std::ptrdiff_t>(next), batch.end());
            for (Request* request : ran) request->error = nullptr;
            batch = std::move(ran);
            continue;
        }
        try {
            // Comes before COMMIT so that callers are not told of success for rows in a file the
            // path no longer leads to.
            checkFile();
            connection_.execute("COMMIT");
        } catch (...) {
            rollbackQuietly();
            // Only requests that had succeeded get the commit's error; those that failed earlier
            // keep their own.
            for (Request* request : ran) request->error = std::current_exception();
        }
        return;
    }
}

void SqliteWriter::rollbackQuietly() {
    if (!connection_.inTransaction()) return;
    try {
        connection_.execute("ROLLBACK");
    } catch (const std::exception& error) {
        std::cerr << "tolka-server: rollback failed: " << error.what() << "\n";
    }
}

void SqliteWriter::checkFile() const {
    struct stat info {};
    // A new file under the same name has another inode, so the path alone would not reveal the
    // swap.
    if (stat(path_.c_str(), &info) != 0 || info.st_dev != device_ || info.st_ino != inode_)
        throw StoreError("the database file " + path_ +
                         " was deleted or replaced while the server ran; writes are refused "
                         "until it is restarted");
}

// SQLite calls this on the writer thread after a commit, with the log's length in pages, so it
// only sets a flag and leaves the copying to the other thread.
int SqliteWriter::walGrew(void* self, sqlite3*, const char*, int pages) {
    auto* writer = static_cast<SqliteWriter*>(self);
    if (pages >= writer->checkpointPages_.start) {
        {
            std::lock_guard lock(writer->checkpointMutex_);
            writer->checkpointDue_ = true;
        }
        writer->checkpointWanted_.notify_one();
    }
    return SQLITE_OK;
}

void SqliteWriter::runCheckpoints() {
    std::unique_lock lock(checkpointMutex_);
    while (true) {
        checkpointWanted_.wait(lock, [this] { return checkpointDue_ || stopping_; });
        if (stopping_) return;
        // Cleared before the copying starts, so a commit that lands meanwhile can set it again and
        // earn another round.
        checkpointDue_ = false;
        lock.unlock();
        // Passive: copies what no reader still needs without blocking the writer.
        int walPages = 0, copied = 0;
        auto checkpoint = [&] {
            int rc = sqlite3_wal_checkpoint_v2(checkpointConnection_.handle(), nullptr,
                                               SQLITE_CHECKPOINT_PASSIVE, &walPages, &copied);
            if (rc != SQLITE_OK && rc != SQLITE_BUSY)
                std::cerr << "tolka-server: checkpoint failed: "
                          << sqlite3_errmsg(checkpointConnection_.handle()) << "\n";
        };
        checkpoint();
        // While commits go on, the log's end keeps moving. With the gate held no commit adds
        // pages, so the second pass can reach the end unless a reader still needs older ones, and
        // a fully copied log can then start over.
        if (walPages >= checkpointPages_.catchUp) {
            std::lock_guard gate(commitGate_);
            checkpoint();
        }
        lock.lock();
    }
}

}  // namespace tolka::server

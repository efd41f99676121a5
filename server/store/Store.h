#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/store/Records.h"
#include "server/store/StoreTx.h"

namespace tolka::server {

// The server's database. Every change runs in one transaction through write(); the store
// serialises or retries conflicting transactions, so work may run more than once and must only
// touch the database and its own locals. Thread safe.
struct StoreHealth {
    bool ok = true;
    std::string problem;  // why not, for the operator's log
};

class Store {
  public:
    virtual ~Store() = default;

    virtual void write(const std::function<void(StoreTx&)>& work) = 0;
    // write() without waiting: done runs once the work is committed, or with what it or the
    // commit threw, on a thread of the store's (or on this one, before returning). For callers
    // that must not block, such as the HTTP event threads.
    using Done = std::function<void(std::exception_ptr error)>;
    virtual void writeLater(std::function<void(StoreTx&)> work, Done done);
    virtual void read(const std::function<void(StoreTx&)>& work) = 0;

    // Fills a board quickly (benchmarks and tests): rows for accounts that have no score there.
    virtual void bulkInsertScores(const std::string& board,
                                  const std::vector<ScoreEntry>& rows) = 0;

    virtual int schemaVersion() = 0;
    // Whether the store can read and write now. A real write is tried at most once a second;
    // in between the last result is answered, so this is cheap to ask on every request.
    virtual StoreHealth health() = 0;
    virtual std::string kind() const = 0;  // "sqlite" or "postgresql"
};

// Opens "sqlite:PATH" or a "postgresql://..." address and migrates its schema to the newest
// version. Throws StoreError when it cannot.
std::unique_ptr<Store> openStore(const std::string& url, unsigned poolSize = 8,
                                 unsigned writers = 8);

// What work threw, or null: for the completions of writes answered later.
std::exception_ptr failureOf(const std::function<void()>& work);

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tolka::server

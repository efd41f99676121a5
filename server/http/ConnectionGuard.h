#pragma once

#include <microhttpd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/util/ClientAddress.h"

namespace tolka::server {

// Keeps slow and greedy clients from holding the server's connections: at most so many per
// address, a request's headers and body each within their time, and near the connection limit
// the longest-waiting connections that have sent nothing of a request are closed, so that new
// clients still get in; and a connection whose client has gone away in the middle of a request
// is closed too (the event loop misses a client's close that arrives with its last bytes, and
// would keep the socket until a time-out). A connection is closed by shutting its socket down,
// which the event loop then sees as the client leaving. Thread safe; the callbacks come from the
// event threads.
class ConnectionGuard {
  public:
    struct Limits {
        unsigned connectionLimit = 0;
        unsigned perAddress = 0;  // 0: no limit
        unsigned reserve = 0;
        unsigned idleSeconds = 0;          // a kept-alive connection's wait for its next request
        unsigned headerSeconds = 0;        // 0: no limit
        unsigned bodySeconds = 0;          // 0: no limit
        std::vector<std::string> trusted;  // exempt from the per-address limit
    };

    explicit ConnectionGuard(Limits limits);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

  private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Headers, Body, Answering };

  public:
    // One connection as the guard sees it, from opened() until closed(). The event thread
    // serving it marks its progress without the guard's lock: each request passes three marks.
    struct Entry {
        int fd = -1;
        std::string key;
        // Written by the connection's event thread, read by the watcher: since before phase,
        // so that a new phase is never seen with the time of an older one.
        std::atomic<Clock::rep> since{0};
        std::atomic<Phase> phase{Phase::Headers};
        std::atomic<bool> keptAlive{false};  // past its first request
        bool cut = false;  // shut down, waiting for the event loop to close it (under the lock)

        Clock::time_point sinceTime() const {
            return Clock::time_point(Clock::duration(since.load(std::memory_order_relaxed)));
        }
    };

    Entry& opened(MHD_Connection* connection, const std::string& address);
    void closed(MHD_Connection* connection);
    static void headersIn(Entry& entry);  // the body, if any, comes next
    static void bodyIn(Entry& entry);     // the request is being answered
    static void answered(Entry& entry);   // waiting for the next request

  private:
    static void setPhase(Entry& entry, Phase phase);
    void watch();
    void cut(Entry& entry);
    void cutExpired(Clock::time_point now);
    void makeRoom(Clock::time_point now);
    void cutDeparted(std::unique_lock<std::mutex>& lock, Clock::time_point now);

    Limits limits_;
    ClientAddress addresses_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::unordered_map<MHD_Connection*, Entry> entries_;
    std::unordered_map<std::string, unsigned> perKey_;
    std::size_t live_ = 0;  // entries not cut
    Clock::time_point departuresChecked_;
    std::thread watcher_;
};

}  // namespace tolka::server

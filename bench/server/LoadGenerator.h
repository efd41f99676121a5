#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "bench/server/LatencyStats.h"

namespace tolka::bench {

// One request to send: its raw bytes, and a kind under which its latency is counted.
struct GeneratedRequest {
    std::string bytes;  // empty: this connection has nothing more to send
    unsigned kind = 0;
};

// The sequence-th request of one connection.
using RequestSource = std::function<GeneratedRequest(unsigned connection, uint64_t sequence)>;

struct RequestCounts {
    uint64_t requests = 0;  // answered with a 2xx status (and the success marker, when set)
    uint64_t failures = 0;  // other answers, broken or refused connections
    LatencyStats latency;

    void merge(const RequestCounts& other);
};

struct LoadResult : RequestCounts {
    uint64_t reconnects = 0;  // connections the server closed and we opened again
    double seconds = 0;
    std::map<unsigned, RequestCounts> kinds;

    double perSecond() const { return seconds > 0 ? requests / seconds : 0; }
    double perSecond(unsigned kind) const;
};

// Keeps a number of keep-alive connections to one loopback port busy, one request in flight
// on each, from a few epoll threads. Stops after the time, the request count or the stop flag,
// whichever comes first.
class LoadGenerator {
  public:
    struct Options {
        uint16_t port = 8080;
        unsigned connections = 64;
        unsigned threads = 2;
        double seconds = 5;        // upper bound of the run
        uint64_t maxRequests = 0;  // 0 = only the time bounds the run
        const std::atomic<bool>* stop = nullptr;
        std::string successMarker;  // text a successful reply's body contains; "" = any 2xx
        // Sees each reply's body before the connection's next request is made (on the
        // connection's worker thread), for sources whose requests depend on earlier replies.
        std::function<void(unsigned connection, const std::string& body)> onReply;
    };

    explicit LoadGenerator(Options options) : options_(options) {}

    LoadResult run(const RequestSource& source) const;

  private:
    struct Worker;

    Options options_;
};

// One request on a new connection: connect, send, read the whole reply. The elapsed
// microseconds, or a negative number on failure.
int64_t timeFreshRequest(uint16_t port, const std::string& request);

// Pins the calling thread to one CPU; false when it cannot.
bool pinThread(int cpu);

}  // namespace tolka::bench

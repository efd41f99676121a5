#include "bench/server/LoadGenerator.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "bench/server/BlockingClient.h"
#include "bench/server/HttpReply.h"

namespace tolka::bench {
namespace {

using Clock = std::chrono::steady_clock;

uint32_t microsSince(Clock::time_point start) {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
}

int openSocket(uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        close(fd);
        return -1;
    }
    return fd;
}

bool hasMarker(const std::string& buffer, const HttpReply& reply, const std::string& marker) {
    const std::size_t at = buffer.find(marker, reply.bodyStart);
    return at != std::string::npos && at + marker.size() <= reply.length;
}

}  // namespace

void RequestCounts::merge(const RequestCounts& other) {
    requests += other.requests;
    failures += other.failures;
    latency.merge(other.latency);
}

double LoadResult::perSecond(unsigned kind) const {
    auto it = kinds.find(kind);
    return it == kinds.end() || seconds <= 0 ? 0 : it->second.requests / seconds;
}

struct LoadGenerator::Worker {
    struct Connection {
        unsigned index = 0;
        int fd = -1;
        uint64_t sequence = 0;
        std::string out;
        unsigned kind = 0;
        std::size_t sent = 0;
        std::string in;
        Clock::time_point sentAt;
        bool answeredSinceConnect = false;
    };

    Worker(const Options& options, const RequestSource& source, std::atomic<uint64_t>& issued,
           Clock::time_point deadline)
        : options(options), source(source), issued(issued), deadline(deadline) {}

    const Options& options;
    const RequestSource& source;
    std::atomic<uint64_t>& issued;
    Clock::time_point deadline;
    int epoll = -1;
    std::vector<std::unique_ptr<Connection>> connections;
    unsigned open = 0;
    LoadResult result;

    bool overTime() const {
        return Clock::now() >= deadline || (options.stop != nullptr && options.stop->load());
    }

    void watch(Connection& c, uint32_t events, int op) {
        epoll_event event{};
        event.events = events;
        event.data.ptr = &c;
        epoll_ctl(epoll, op, c.fd, &event);
    }

    void drop(Connection& c) {
        if (c.fd < 0) return;
        epoll_ctl(epoll, EPOLL_CTL_DEL, c.fd, nullptr);
        close(c.fd);
        c.fd = -1;
        --open;
    }

    bool connectAgain(Connection& c) {
        c.fd = openSocket(options.port);
        c.in.clear();
        c.answeredSinceConnect = false;
        if (c.fd < 0) return false;
        ++open;
        watch(c, EPOLLIN | EPOLLOUT, EPOLL_CTL_ADD);
        return true;
    }

    // Starts the connection's next request, or closes it when the run is over.
    void next(Connection& c) {
        const bool budgetLeft =
            options.maxRequests == 0 ||
            issued.fetch_add(1, std::memory_order_relaxed) < options.maxRequests;
        if (!budgetLeft || overTime()) {
            drop(c);
            return;
        }
        GeneratedRequest request = source(c.index, c.sequence++);
        if (request.bytes.empty()) {
            drop(c);
            return;
        }
        c.out = std::move(request.bytes);
        c.kind = request.kind;
        c.sent = 0;
        c.sentAt = Clock::now();
        watch(c, EPOLLIN | EPOLLOUT, EPOLL_CTL_MOD);
    }

    // The server closed or broke the connection: the request in flight failed.
    void broken(Connection& c) {
        ++result.failures;
        ++result.kinds[c.kind].failures;
        const bool retry = c.answeredSinceConnect;
        drop(c);
        if (!retry || overTime() || !connectAgain(c)) return;
        ++result.reconnects;
        c.sent = 0;
        c.sentAt = Clock::now();
    }

    void writable(Connection& c) {
        while (c.sent < c.out.size()) {
            ssize_t n = send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EAGAIN) return;
            if (n <= 0) return broken(c);
            c.sent += static_cast<std::size_t>(n);
        }
        watch(c, EPOLLIN, EPOLL_CTL_MOD);
    }

    void readable(Connection& c) {
        char chunk[64 * 1024];
        for (;;) {
            ssize_t n = recv(c.fd, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EAGAIN) break;
            if (n <= 0) return broken(c);
            c.in.append(chunk, static_cast<std::size_t>(n));
        }
        auto reply = completeReply(c.in);
        if (!reply) return;
        const uint32_t micros = microsSince(c.sentAt);
        RequestCounts& kind = result.kinds[c.kind];
        result.latency.add(micros);
        kind.latency.add(micros);
        const bool succeeded =
            reply->status >= 200 && reply->status < 300 &&
            (options.successMarker.empty() || hasMarker(c.in, *reply, options.successMarker));
        ++(succeeded ? result.requests : result.failures);
        ++(succeeded ? kind.requests : kind.failures);
        if (options.onReply)
            options.onReply(c.index,
                            c.in.substr(reply->bodyStart, reply->length - reply->bodyStart));
        c.in.erase(0, reply->length);
        c.answeredSinceConnect = true;
        if (reply->closes) {
            drop(c);
            if (!connectAgain(c)) return;
            ++result.reconnects;
        }
        next(c);
    }

    void run(unsigned first, unsigned count) {
        epoll = epoll_create1(0);
        for (unsigned i = 0; i < count; ++i) {
            auto c = std::make_unique<Connection>();
            c->index = first + i;
            if (connectAgain(*c)) {
                next(*c);
            } else {
                ++result.failures;
            }
            connections.push_back(std::move(c));
        }
        const auto start = Clock::now();
        std::vector<epoll_event> events(256);
        while (open > 0 && !overTime()) {
            int ready = epoll_wait(epoll, events.data(), static_cast<int>(events.size()), 20);
            for (int i = 0; i < ready; ++i) {
                auto& c = *static_cast<Connection*>(events[i].data.ptr);
                if (c.fd < 0) continue;
                if (events[i].events & (EPOLLERR | EPOLLHUP)) {
                    broken(c);
                } else if (events[i].events & EPOLLOUT) {
                    writable(c);
                } else if (events[i].events & EPOLLIN) {
                    readable(c);
                }
            }
        }
        result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        for (auto& c : connections) drop(*c);
        close(epoll);
    }
};

LoadResult LoadGenerator::run(const RequestSource& source) const {
    std::atomic<uint64_t> issued{0};
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(options_.seconds));
    const unsigned threads = std::max(1u, std::min(options_.threads, options_.connections));
    std::vector<std::unique_ptr<Worker>> workers;
    std::vector<std::thread> running;
    unsigned first = 0;
    for (unsigned t = 0; t < threads; ++t) {
        const unsigned count =
            options_.connections / threads + (t < options_.connections % threads);
        workers.push_back(std::make_unique<Worker>(options_, source, issued, deadline));
        running.emplace_back(
            [worker = workers.back().get(), first, count] { worker->run(first, count); });
        first += count;
    }
    LoadResult total;
    for (unsigned t = 0; t < threads; ++t) {
        running[t].join();
        const LoadResult& part = workers[t]->result;
        total.merge(part);
        for (const auto& [kind, counts] : part.kinds) total.kinds[kind].merge(counts);
        total.reconnects += part.reconnects;
        total.seconds = std::max(total.seconds, part.seconds);
    }
    return total;
}

bool pinThread(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return pthread_setaffinity_np(pthread_self(), sizeof set, &set) == 0;
}

int64_t timeFreshRequest(uint16_t port, const std::string& request) {
    const auto start = Clock::now();
    BlockingClient client(port);
    auto answer = client.exchange(request);
    if (!answer) return -1;
    return microsSince(start);
}

}  // namespace tolka::bench

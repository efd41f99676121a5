#include "server/http/ConnectionGuard.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>

namespace tolka::server {
namespace {

constexpr auto kTick = std::chrono::milliseconds(200);
// Under pressure, a connection that has just opened is left a moment to send its request.
constexpr auto kPressureGrace = std::chrono::seconds(1);
// How often connections waiting for a request are asked whether their client has gone.
constexpr auto kDepartureCheck = std::chrono::seconds(1);

// Whether the client has closed its end: it will send nothing more.
bool peerClosed(int fd) {
    tcp_info info{};
    socklen_t size = sizeof info;
    return getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 &&
           info.tcpi_state == TCP_CLOSE_WAIT;
}

}  // namespace

ConnectionGuard::ConnectionGuard(Limits limits)
    : limits_(std::move(limits)), addresses_(limits_.trusted), watcher_([this] { watch(); }) {}

ConnectionGuard::~ConnectionGuard() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    watcher_.join();
}

ConnectionGuard::Entry& ConnectionGuard::opened(MHD_Connection* connection,
                                                const std::string& address) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    std::lock_guard lock(mutex_);
    Entry& entry = entries_[connection];
    entry.fd = info != nullptr ? info->connect_fd : -1;
    entry.since = Clock::now().time_since_epoch().count();
    ++live_;
    if (addresses_.trusted(address)) return entry;
    entry.key = ClientAddress::limitKey(address);
    unsigned& count = perKey_[entry.key];
    ++count;
    if (limits_.perAddress != 0 && count > limits_.perAddress) cut(entry);
    return entry;
}

void ConnectionGuard::closed(MHD_Connection* connection) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(connection);
    if (found == entries_.end()) return;
    if (!found->second.cut) --live_;
    if (!found->second.key.empty()) {
        auto count = perKey_.find(found->second.key);
        if (count != perKey_.end() && --count->second == 0) perKey_.erase(count);
    }
    entries_.erase(found);
}

void ConnectionGuard::setPhase(Entry& entry, Phase phase) {
    entry.since.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    entry.phase.store(phase, std::memory_order_release);
    if (phase == Phase::Headers) entry.keptAlive.store(true, std::memory_order_relaxed);
}

void ConnectionGuard::headersIn(Entry& entry) {
    setPhase(entry, Phase::Body);
}

void ConnectionGuard::bodyIn(Entry& entry) {
    setPhase(entry, Phase::Answering);
}

void ConnectionGuard::answered(Entry& entry) {
    setPhase(entry, Phase::Headers);
}

// Called with the lock held. The descriptor is still the connection's: the event loop closes
// it only after telling closed(), which waits for the lock.
void ConnectionGuard::cut(Entry& entry) {
    if (entry.cut) return;
    entry.cut = true;
    --live_;
    if (entry.fd >= 0) shutdown(entry.fd, SHUT_RDWR);
}

void ConnectionGuard::cutExpired(Clock::time_point now) {
    for (auto& [connection, entry] : entries_) {
        if (entry.cut) continue;
        const Phase phase = entry.phase.load(std::memory_order_acquire);
        unsigned budget = 0;
        if (phase == Phase::Headers && limits_.headerSeconds != 0)
            budget = limits_.headerSeconds + (entry.keptAlive ? limits_.idleSeconds : 0);
        if (phase == Phase::Body) budget = limits_.bodySeconds;
        if (budget != 0 && now - entry.sinceTime() > std::chrono::seconds(budget)) cut(entry);
    }
}

void ConnectionGuard::makeRoom(Clock::time_point now) {
    if (limits_.reserve == 0 || limits_.connectionLimit <= limits_.reserve) return;
    std::size_t allowed = limits_.connectionLimit - limits_.reserve;
    if (live_ <= allowed) return;
    std::vector<Entry*> waiting;
    for (auto& [connection, entry] : entries_)
        if (!entry.cut && entry.phase.load(std::memory_order_acquire) == Phase::Headers &&
            now - entry.sinceTime() > kPressureGrace)
            waiting.push_back(&entry);
    std::sort(waiting.begin(), waiting.end(),
              [](const Entry* a, const Entry* b) { return a->sinceTime() < b->sinceTime(); });
    for (Entry* entry : waiting) {
        if (live_ <= allowed) break;
        cut(*entry);
    }
}

// A connection still waiting for the rest of a request a tick after its last progress, whose
// client has closed its end, can never complete it. The sockets are asked without the lock,
// so the event threads are not held up; a connection is cut only if it is still the same one,
// no further on.
void ConnectionGuard::cutDeparted(std::unique_lock<std::mutex>& lock, Clock::time_point now) {
    if (now - departuresChecked_ < kDepartureCheck) return;
    departuresChecked_ = now;
    struct Waiting {
        MHD_Connection* connection;
        int fd;
        Clock::time_point since;
    };
    std::vector<Waiting> waiting;
    for (const auto& [connection, entry] : entries_) {
        if (entry.cut || entry.fd < 0) continue;
        const Phase phase = entry.phase.load(std::memory_order_acquire);
        const Clock::time_point since = entry.sinceTime();
        if (phase != Phase::Answering && now - since > kTick)
            waiting.push_back({connection, entry.fd, since});
    }
    lock.unlock();
    std::vector<Waiting> departed;
    for (const Waiting& one : waiting)
        if (peerClosed(one.fd)) departed.push_back(one);
    lock.lock();
    for (const Waiting& one : departed) {
        auto found = entries_.find(one.connection);
        if (found != entries_.end() && found->second.fd == one.fd &&
            found->second.sinceTime() == one.since)
            cut(found->second);
    }
}

void ConnectionGuard::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kTick);
        auto now = Clock::now();
        cutExpired(now);
        makeRoom(now);
        cutDeparted(lock, now);
    }
}

}  // namespace tolka::server

// tolka-proof-slow: many idle and trickling connections on one server, then fresh clients that
// must still be answered.
//
//   tolka-proof-slow --port P [--idle 1000] [--trickle 1000] [--abandon 0] [--probes 50]
//                    [--hold 5]
//
// Idle connections connect and send nothing; trickling ones send a request's head one byte at
// a time, never finishing it. While all of them are held, each probe opens a new connection
// and asks GET /health. Held when every probe is answered within the probe limit. Abandoning
// clients come first: each sends half a request and goes away at once, as a phone losing its
// signal does.
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/BlockingClient.h"
#include "bench/server/GameRequests.h"
#include "bench/server/LatencyStats.h"
#include "bench/server/LoadGenerator.h"

namespace {

using Clock = std::chrono::steady_clock;

// A phone waits about this long before it gives up on the server.
constexpr double kProbeLimitMs = 2000;

void raiseFileLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i] + 2] = argv[i + 1];
    if (!args.count("port")) {
        std::fprintf(stderr,
                     "usage: tolka-proof-slow --port P [--idle N] [--trickle N] "
                     "[--probes N] [--hold S]\n");
        return 2;
    }
    const auto port = static_cast<uint16_t>(std::stoi(args["port"]));
    const int idle = args.count("idle") ? std::stoi(args["idle"]) : 1000;
    const int trickle = args.count("trickle") ? std::stoi(args["trickle"]) : 1000;
    const int probes = args.count("probes") ? std::stoi(args["probes"]) : 50;
    const int abandon = args.count("abandon") ? std::stoi(args["abandon"]) : 0;
    const double hold = args.count("hold") ? std::stod(args["hold"]) : 5;
    raiseFileLimit();

    const std::string half =
        "POST /android/Tolka/item_action_v1.1.php?ran=0.5 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Length: 100\r\n\r\nmyObject=";
    int abandoned = 0;
    for (int i = 0; i < abandon; ++i) {
        const int fd = tolka::bench::connectLoopback(port, 1000);
        if (fd < 0) continue;
        ::send(fd, half.data(), half.size(), MSG_NOSIGNAL);
        close(fd);
        ++abandoned;
    }

    std::vector<int> idlers, tricklers;
    for (int i = 0; i < idle; ++i)
        if (int fd = tolka::bench::connectLoopback(port, 1000); fd >= 0) idlers.push_back(fd);
    for (int i = 0; i < trickle; ++i)
        if (int fd = tolka::bench::connectLoopback(port, 1000); fd >= 0) tricklers.push_back(fd);

    const std::string head =
        "POST /android/Tolka/item_action_v1.1.php?ran=0.5 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nX-Padding: ";
    std::atomic<bool> stop{false};
    std::thread dripper([&] {
        // One byte on every trickling connection, then a pause; the head never ends.
        for (std::size_t sent = 0; !stop; ++sent) {
            for (int fd : tricklers) {
                const char byte = sent < head.size() ? head[sent] : 'x';
                ::send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });

    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    tolka::bench::LatencyStats latency;
    int answered = 0, late = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(hold * 1000));
    const std::string probe = tolka::bench::getRequest("/health");
    for (int i = 0; i < probes; ++i) {
        const int64_t micros = tolka::bench::timeFreshRequest(port, probe);
        if (micros >= 0) {
            ++answered;
            latency.add(static_cast<uint32_t>(micros));
            if (micros / 1000.0 > kProbeLimitMs) ++late;
        }
        const auto left = end - Clock::now();
        if (left > left.zero()) std::this_thread::sleep_for(left / std::max(1, probes - i));
    }
    stop = true;
    dripper.join();

    // How many of the held connections the server had closed by now.
    int closed = 0;
    for (int fd : idlers) {
        char byte;
        if (recv(fd, &byte, 1, MSG_DONTWAIT) == 0) ++closed;
        close(fd);
    }
    for (int fd : tricklers) close(fd);

    const int faults = (probes - answered) + late;
    std::printf(
        "slow clients: %d abandoned, %zu idle and %zu trickling connections held, %d of %d new "
        "clients answered (%d over %.0f ms), %s; %d idle connections closed by the server\n",
        abandoned, idlers.size(), tricklers.size(), answered, probes, late, kProbeLimitMs,
        latency.summary().c_str(), closed);
    const std::string name = abandon > 0 ? "abandoned connections" : "slow clients";
    std::printf("RESULT|%s|%d probes after %d abandoned, under %zu held|%d|%s\n", name.c_str(),
                probes, abandoned, idlers.size() + tricklers.size(), faults,
                faults == 0 ? "every new client answered in time"
                            : "FAILED: new clients kept waiting");
    return faults == 0 ? 0 : 1;
}

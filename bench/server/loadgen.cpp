// tolka-loadgen: a keep-alive HTTP load generator for loopback benchmarks.
//
//   tolka-loadgen --port P --get /health [--connections 64] [--threads 2] [--seconds 5]
//                 [--requests N] [--label NAME]
//   tolka-loadgen --port P --action load|save [--accounts N] ...
//   tolka-loadgen --port P --get /health --connections 256 --fresh 200
//       times 200 requests, each on a new connection, while 256 keep-alive clients load the
//       server.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/GameRequests.h"
#include "bench/server/LoadGenerator.h"

namespace {

using namespace tolka::bench;

std::map<std::string, std::string> parseArguments(int argc, char** argv) {
    std::map<std::string, std::string> arguments;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strncmp(argv[i], "--", 2) != 0) break;
        arguments[argv[i] + 2] = argv[i + 1];
    }
    return arguments;
}

void report(const std::string& label, LoadResult& result) {
    std::printf("%-34s %10.0f req/s  %s  (%llu ok, %llu failed, %llu reconnects, %.1f s)\n",
                label.c_str(), result.perSecond(), result.latency.summary().c_str(),
                static_cast<unsigned long long>(result.requests),
                static_cast<unsigned long long>(result.failures),
                static_cast<unsigned long long>(result.reconnects), result.seconds);
}

int runFresh(const LoadGenerator::Options& base, const std::string& request, unsigned count,
             const std::string& label) {
    std::atomic<bool> stop{false};
    LoadGenerator::Options options = base;
    options.stop = &stop;
    LoadResult busy;
    std::thread load(
        [&] { busy = LoadGenerator(options).run([&](unsigned, uint64_t) { return request; }); });
    // Let every busy connection get going before the first fresh one.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    LatencyStats fresh;
    unsigned failed = 0;
    for (unsigned i = 0; i < count; ++i) {
        const int64_t micros = timeFreshRequest(base.port, request);
        if (micros < 0) {
            ++failed;
        } else {
            fresh.add(static_cast<uint32_t>(micros));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop = true;
    load.join();
    std::printf("%-34s %10u new   %s  (%u failed)\n", label.c_str(), count, fresh.summary().c_str(),
                failed);
    report(label + " (the busy clients)", busy);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    auto arguments = parseArguments(argc, argv);
    auto number = [&](const char* name, double fallback) {
        auto it = arguments.find(name);
        return it == arguments.end() ? fallback : std::atof(it->second.c_str());
    };
    if (!arguments.count("port") || (!arguments.count("get") && !arguments.count("action"))) {
        std::fprintf(stderr,
                     "usage: tolka-loadgen --port P (--get PATH | --action load|save) "
                     "[--connections N] [--threads N] [--seconds S] [--requests N] "
                     "[--accounts N] [--fresh N] [--label NAME]\n");
        return 2;
    }
    LoadGenerator::Options options;
    options.port = static_cast<uint16_t>(number("port", 0));
    options.connections = static_cast<unsigned>(number("connections", 64));
    options.threads = static_cast<unsigned>(number("threads", 2));
    options.seconds = number("seconds", 5);
    options.maxRequests = static_cast<uint64_t>(number("requests", 0));
    const std::string label = arguments.count("label") ? arguments["label"]
                              : arguments.count("get") ? "GET " + arguments["get"]
                                                       : arguments["action"];

    if (arguments.count("get")) {
        const std::string request = getRequest(arguments["get"]);
        if (arguments.count("fresh")) {
            return runFresh(options, request, static_cast<unsigned>(number("fresh", 100)), label);
        }
        LoadResult result = LoadGenerator(options).run([&](unsigned, uint64_t) { return request; });
        report(label, result);
        return result.requests > 0 ? 0 : 1;
    }

    const std::string action = arguments["action"];
    if (action != "load" && action != "save") {
        std::fprintf(stderr, "tolka-loadgen: --action is load or save\n");
        return 2;
    }
    std::string error;
    const auto accounts = createAccounts(
        options.port, static_cast<unsigned>(number("accounts", options.connections)), &error);
    if (accounts.empty()) {
        std::fprintf(stderr, "tolka-loadgen: no account could be made: %s\n", error.c_str());
        return 1;
    }
    // Each connection plays its own account, as phones do.
    std::vector<std::string> requests;
    for (const auto& ucode : accounts) {
        requests.push_back(action == "load" ? loadRequest(ucode) : saveRequest(ucode));
    }
    LoadResult result = LoadGenerator(options).run(
        [&](unsigned connection, uint64_t) { return requests[connection % requests.size()]; });
    report(label, result);
    return result.requests > 0 ? 0 : 1;
}

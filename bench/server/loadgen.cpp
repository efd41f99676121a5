// tolka-loadgen: a keep-alive HTTP load generator for loopback benchmarks.
//
//   tolka-loadgen --port P --get /health [--connections 64] [--threads 2] [--seconds 5]
//                 [--requests N] [--label NAME]
//   tolka-loadgen --port P --action load [--accounts N] ...
//       every connection loads its own account again and again
//   tolka-loadgen --port P --action save [--accounts N] ...
//       every connection plays games of its own accounts: "start", then "save"
//   tolka-loadgen --port P --get /health --connections 256 --fresh 200
//       times 200 requests, each on a new connection, while 256 keep-alive clients load the
//       server; with --action, the probe is GET --probe PATH (default /health)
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

// Games an account can start on its strawberries before it has to wait for more.
constexpr uint64_t kGamesPerAccount = 10;
constexpr const char* kSuccess = R"("errcode":"TRUE")";

std::map<std::string, std::string> parseArguments(int argc, char** argv) {
    std::map<std::string, std::string> arguments;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strncmp(argv[i], "--", 2) != 0) break;
        arguments[argv[i] + 2] = argv[i + 1];
    }
    return arguments;
}

void report(const std::string& label, double perSecond, RequestCounts& counts,
            const std::string& extra) {
    std::printf("%-36s %9.0f req/s  %s  (%llu ok, %llu failed%s)\n", label.c_str(), perSecond,
                counts.latency.summary().c_str(), static_cast<unsigned long long>(counts.requests),
                static_cast<unsigned long long>(counts.failures), extra.c_str());
}

void report(const std::string& label, LoadResult& result) {
    char extra[96];
    std::snprintf(extra, sizeof extra, ", %llu reconnects, %.1f s",
                  static_cast<unsigned long long>(result.reconnects), result.seconds);
    report(label, result.perSecond(), result, extra);
}

// Times `count` probes, each on a new connection, while the busy source keeps every
// connection of the options loaded.
int runFresh(const LoadGenerator::Options& base, const RequestSource& busySource,
             const std::string& probe, unsigned count, const std::string& label) {
    std::atomic<bool> stop{false};
    LoadGenerator::Options options = base;
    options.stop = &stop;
    LoadResult busy;
    std::thread load([&] { busy = LoadGenerator(options).run(busySource); });
    // Let every busy connection get going before the first fresh one.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    LatencyStats fresh;
    unsigned failed = 0;
    for (unsigned i = 0; i < count; ++i) {
        const int64_t micros = timeFreshRequest(base.port, probe);
        if (micros < 0) {
            ++failed;
        } else {
            fresh.add(static_cast<uint32_t>(micros));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop = true;
    load.join();
    std::printf("%-36s %9u new    %s  (%u failed)\n", label.c_str(), count, fresh.summary().c_str(),
                failed);
    report("  the " + std::to_string(base.connections) + " busy clients meanwhile", busy);
    return failed == 0 ? 0 : 1;
}

int runAction(LoadGenerator::Options options, const std::string& action, unsigned accountCount,
              unsigned fresh, const std::string& probe, const std::string& label) {
    if (action != "load" && action != "save") {
        std::fprintf(stderr, "tolka-loadgen: --action is load or save\n");
        return 2;
    }
    std::string error;
    const auto accounts = createAccounts(options.port, accountCount, 16, &error);
    if (accounts.empty()) {
        std::fprintf(stderr, "tolka-loadgen: no accounts: %s\n", error.c_str());
        return 1;
    }
    options.successMarker = kSuccess;
    const unsigned connections = options.connections;
    std::vector<std::string> loads;
    for (const auto& account : accounts) loads.push_back(loadRequest(account));
    RequestSource loadSource = [&](unsigned connection, uint64_t) {
        return GeneratedRequest{loads[connection % loads.size()]};
    };
    // Connection c plays accounts c, c + connections, ..., each until its strawberries are
    // spent, so no two connections ever play one account.
    RequestSource gameSource = [&](unsigned connection, uint64_t sequence) {
        const uint64_t game = sequence / 2;
        const uint64_t index = connection + connections * (game / kGamesPerAccount);
        if (index >= accounts.size()) return GeneratedRequest{};
        const GameAccount& account = accounts[index];
        if (sequence % 2 == 0) return GeneratedRequest{startRequest(account), 0};
        return GeneratedRequest{saveRequest(account, "bench-" + std::to_string(game)), 1};
    };
    const RequestSource& source = action == "load" ? loadSource : gameSource;
    if (fresh > 0) return runFresh(options, source, probe, fresh, label);

    LoadResult result = LoadGenerator(options).run(source);
    if (action == "load") {
        report(label, result);
    } else {
        report(label + " start", result.perSecond(0), result.kinds[0], "");
        report(label + " save", result.perSecond(1), result.kinds[1], "");
        report(label + " (both)", result);
    }
    return result.requests > 0 && result.failures == 0 ? 0 : 1;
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
                     "[--accounts N] [--fresh N] [--probe PATH] [--label NAME]\n");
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

    const auto fresh = static_cast<unsigned>(number("fresh", 0));
    const std::string probe = getRequest(arguments.count("probe") ? arguments["probe"] : "/health");
    if (arguments.count("action")) {
        // Enough accounts that the games of a run do not run out of strawberries.
        const auto accounts = static_cast<unsigned>(number("accounts", options.connections * 40.0));
        return runAction(options, arguments["action"], accounts, fresh, probe, label);
    }
    const std::string request = getRequest(arguments["get"]);
    if (fresh > 0) {
        return runFresh(
            options, [&](unsigned, uint64_t) { return GeneratedRequest{request}; }, request, fresh,
            label);
    }
    LoadResult result =
        LoadGenerator(options).run([&](unsigned, uint64_t) { return GeneratedRequest{request}; });
    report(label, result);
    return result.requests > 0 ? 0 : 1;
}

// tolka-loadgen: a keep-alive HTTP load generator for loopback benchmarks.
//
//   tolka-loadgen --port P --get /health [--connections 64] [--threads 2] [--seconds 5]
//                 [--requests N] [--label NAME]
//   tolka-loadgen --port P --action load [--accounts N] ...
//       every connection loads its own account again and again
//   tolka-loadgen --port P --action save [--accounts N] ...
//       every connection plays games of its own accounts: "start", then "save"
//   tolka-loadgen --port P --action chain ...
//       every connection makes new players through the client's start-up chain: "ustate",
//       "init", "evt", "attend", "friend_list", "mail_list", "load"
//   tolka-loadgen --port P --action http-load ...
//       every connection sends "load" for a made-up account, to measure the HTTP layer alone
//       (tolka-bench-server) on the requests and replies of "load"
//   tolka-loadgen --port P --action rank --top-score N --median-score M ...
//       two players, one with the best score and one with a middling one, each ask for the
//       week's ranking again and again on a connection of their own
//   tolka-loadgen --port P --get /health --connections 256 --fresh 200 [--probe-cpu C]
//       times 200 requests, each on a new connection (from a thread on CPU C), while 256
//       keep-alive clients load the server; with --action, the probe is GET --probe PATH
//       (default /health)
//   --tsv: also a line "RESULT<tab>label<tab>req/s<tab>p50 ms<tab>p99 ms" per figure
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/BlockingClient.h"
#include "bench/server/GameRequests.h"
#include "bench/server/LoadGenerator.h"

namespace {

using namespace tolka::bench;

// Games an account can start on its strawberries before it has to wait for more.
constexpr uint64_t kGamesPerAccount = 10;
constexpr const char* kSuccess = R"("errcode":"TRUE")";
bool tsv = false;
int probeCpu = -1;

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
    if (tsv)
        std::printf("RESULT\t%s\t%.0f\t%.3f\t%.3f\n", label.c_str(), perSecond,
                    counts.latency.percentileMs(50), counts.latency.percentileMs(99));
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
    if (probeCpu >= 0 && !pinThread(probeCpu))
        std::fprintf(stderr, "tolka-loadgen: cannot pin the probe to CPU %d\n", probeCpu);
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
    if (tsv)
        std::printf("RESULT\t%s\t0\t%.3f\t%.3f\n", label.c_str(), fresh.percentileMs(50),
                    fresh.percentileMs(99));
    report("  the " + std::to_string(base.connections) + " busy clients meanwhile", busy);
    return failed == 0 ? 0 : 1;
}

// New players through the client's start-up chain, one chain after the other on each
// connection; a chain's requests after "ustate" use the account its reply made.
int runChains(LoadGenerator::Options options, unsigned serverCores, const std::string& label) {
    static const char* kSteps[] = {"ustate",      "init",      "evt", "attend",
                                   "friend_list", "mail_list", "load"};
    constexpr uint64_t kLength = std::size(kSteps);
    struct Player {
        GameAccount account;
        uint64_t step = 0;
    };
    const auto run = std::chrono::steady_clock::now().time_since_epoch().count();
    std::vector<Player> players(options.connections);
    const nlohmann::json contacts = {"01012345678", "01023456789", "01034567890"};
    RequestSource source = [&](unsigned connection, uint64_t sequence) {
        Player& player = players[connection];
        player.step = sequence % kLength;
        const std::string flag = kSteps[player.step];
        if (player.step == 0) {
            player.account = {};
            const std::string id = "chain-" + std::to_string(run) + "-" +
                                   std::to_string(connection) + "-" +
                                   std::to_string(sequence / kLength);
            return GeneratedRequest{actionRequest(flag, {}, {{"id", id}, {"nick", "chain"}}), 0};
        }
        nlohmann::json value = nlohmann::json::object();
        if (flag == "init") value = {{"id", "chain"}, {"nick", "chain"}};
        if (flag == "evt") value = {{"lang", "en"}};
        if (flag == "friend_list") value = {{"friend", contacts}};
        return GeneratedRequest{
            actionRequest(flag, player.account, value,
                          flag == "friend_list" ? kFriendListPath : kActionPath),
            static_cast<unsigned>(player.step)};
    };
    options.successMarker = kSuccess;
    options.onReply = [&](unsigned connection, const std::string& body) {
        Player& player = players[connection];
        if (player.step != 0) return;
        auto reply = nlohmann::json::parse(body, nullptr, false);
        if (reply.is_discarded()) return;
        player.account = {reply.value("/info/ucode"_json_pointer, ""),
                          reply.value("/info/token"_json_pointer, "")};
    };
    LoadResult result = LoadGenerator(options).run(source);
    const double chains = result.perSecond() / kLength;
    std::printf("%-36s %9.0f chains/s, %.0f per server core  %s  (%llu ok, %llu failed)\n",
                label.c_str(), chains, chains / std::max(1u, serverCores),
                result.latency.summary().c_str(), static_cast<unsigned long long>(result.requests),
                static_cast<unsigned long long>(result.failures));
    if (tsv)
        std::printf("RESULT\t%s\t%.0f\t%.3f\t%.3f\n", label.c_str(),
                    chains / std::max(1u, serverCores), result.latency.percentileMs(50),
                    result.latency.percentileMs(99));
    return result.requests > 0 && result.failures == 0 ? 0 : 1;
}

// The week's ranking asked for by a player at the top and by one in the middle, each on a
// connection of its own, one request at a time: the latency of one request end to end.
int runRank(LoadGenerator::Options options, int64_t topScore, int64_t medianScore,
            const std::string& label) {
    std::string error;
    const auto accounts = createAccounts(options.port, 2, 2, &error);
    if (accounts.empty()) {
        std::fprintf(stderr, "tolka-loadgen: no accounts: %s\n", error.c_str());
        return 1;
    }
    const int64_t scores[] = {topScore, medianScore};
    for (int i = 0; i < 2; ++i) {
        BlockingClient client(options.port);
        auto started = client.exchange(startRequest(accounts[i]));
        auto saved = client.exchange(saveRequest(accounts[i], "rank-bench", scores[i]));
        if (!started || !saved || saved->body.find(kSuccess) == std::string::npos) {
            std::fprintf(stderr, "tolka-loadgen: the ranked players' games were refused\n");
            return 1;
        }
    }
    const std::string requests[] = {
        actionRequest("rank_week", accounts[0], {{"sidx", 0}, {"lcnt", 100}}),
        actionRequest("rank_week", accounts[1], {{"sidx", 0}, {"lcnt", 100}})};
    options.connections = 2;
    options.threads = 2;
    options.successMarker = kSuccess;
    LoadResult result = LoadGenerator(options).run([&](unsigned connection, uint64_t) {
        return GeneratedRequest{requests[connection % 2], connection % 2};
    });
    report(label + " top player", result.perSecond(0), result.kinds[0], "");
    report(label + " median player", result.perSecond(1), result.kinds[1], "");
    return result.failures == 0 ? 0 : 1;
}

int runAction(LoadGenerator::Options options, const std::string& action, unsigned accountCount,
              unsigned fresh, const std::string& probe, const std::string& label) {
    if (action != "load" && action != "save") {
        std::fprintf(stderr, "tolka-loadgen: --action is load, save, chain or rank\n");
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
                     "usage: tolka-loadgen --port P (--get PATH | --action load|save|chain|rank|http-load) "
                     "[--connections N] [--threads N] [--seconds S] [--requests N] "
                     "[--accounts N] [--fresh N] [--probe PATH] [--probe-cpu C] [--server-cores N] "
                     "[--top-score N] [--median-score N] [--tsv 1] [--label NAME]\n");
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

    tsv = arguments.count("tsv") && arguments["tsv"] != "0";
    probeCpu = static_cast<int>(number("probe-cpu", -1));
    const auto fresh = static_cast<unsigned>(number("fresh", 0));
    const std::string probe = getRequest(arguments.count("probe") ? arguments["probe"] : "/health");
    const std::string action = arguments.count("action") ? arguments["action"] : "";
    if (action == "chain")
        return runChains(options, static_cast<unsigned>(number("server-cores", 4)), label);
    if (action == "rank")
        return runRank(options, static_cast<int64_t>(number("top-score", 1e9)),
                       static_cast<int64_t>(number("median-score", 1)), label);
    if (arguments.count("action") && action != "http-load") {
        // Enough accounts that the games of a run do not run out of strawberries.
        const auto accounts = static_cast<unsigned>(number("accounts", options.connections * 40.0));
        return runAction(options, arguments["action"], accounts, fresh, probe, label);
    }
    const std::string request =
        action == "http-load" ? loadRequest({"000000001", std::string(64, 'f')})
                              : getRequest(arguments["get"]);
    if (action == "http-load") options.successMarker = kSuccess;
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

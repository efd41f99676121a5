// tolka-proof-load: simulated players against one or more running tolka-server instances on
// loopback, then an audit of the database they share.
//
//   tolka-proof-load --ports 8081,8082,8083 --db URL [--players 200] [--seconds 20]
//                    [--seed 1] [--name NAME] [--faults]
//
// --faults: the servers are being killed meanwhile, so lost requests are expected; what was
// acknowledged must still be there. Prints the per-action table, the audit and a RESULT line;
// exits 1 when anything did not hold.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/load/LedgerAudit.h"
#include "tests/reliability/load/SimulatedPlayer.h"

namespace {

using namespace tolka;
using proof::SimulatedPlayer;
using Clock = std::chrono::steady_clock;

constexpr int kFriends = 3;
constexpr auto kSetupTime = std::chrono::seconds(60);

// An option followed by another option, or by nothing, is stored as "1": "--faults --seed 3" gives
// faults = 1 and seed = 3. Words without the dashes that follow no option are skipped, and an
// option given twice keeps its last value.
std::map<std::string, std::string> parseArguments(int argc, char** argv) {
    std::map<std::string, std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) != 0) continue;
        const std::string key = argv[i] + 2;
        const bool flag = i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0;
        arguments[key] = flag ? "1" : argv[++i];
    }
    return arguments;
}

// "8081,8082" gives two ports. Each part has to be a number, since std::stoi throws on anything
// else, an empty part included.
std::vector<uint16_t> parsePorts(const std::string& text) {
    std::vector<uint16_t> ports;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        ports.push_back(static_cast<uint16_t>(std::stoi(part)));
    return ports;
}

// Runs work on one thread per player and returns when all are done, so the caller can then read
// the players without locks. Calls overlap, so whatever work shares between players must be
// thread-safe. The lambda may capture player by reference because it refers to the vector's
// element, not to a loop variable; the vector must not change meanwhile.
template <typename Work>
void eachInParallel(std::vector<std::unique_ptr<SimulatedPlayer>>& players, Work work) {
    std::vector<std::thread> threads;
    for (auto& player : players) threads.emplace_back([&] { work(*player); });
    for (auto& thread : threads) thread.join();
}

// The operator's starting gifts, waiting as mails: enough rubies and gold to keep buying.
void giveStartingGifts(server::Store& store, const std::vector<proof::Journal*>& journals) {
    const int64_t now = std::time(nullptr);
    // Written straight to the store, not through the servers. The account ids come from signUp(),
    // so this has to follow it.
    store.write([&](server::StoreTx& tx) {
        for (const auto* j : journals) {
            tx.insertMail({0, j->accountId, "000000000", "operator", "ARB", 3000, now});
            tx.insertMail({0, j->accountId, "000000000", "operator", "AGD", 100000, now});
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    auto args = parseArguments(argc, argv);
    if (!args.count("ports") || !args.count("db")) {
        std::fprintf(stderr,
                     "usage: tolka-proof-load --ports P[,P...] --db URL [--players N] "
                     "[--seconds S] [--seed N] [--name NAME] [--faults]\n");
        // 2 stands for wrong usage, apart from the 1 of a run that failed.
        return 2;
    }
    const auto ports = parsePorts(args["ports"]);
    const int count = args.count("players") ? std::stoi(args["players"]) : 200;
    const double seconds = args.count("seconds") ? std::stod(args["seconds"]) : 20;
    const uint32_t seed = args.count("seed") ? static_cast<uint32_t>(std::stoul(args["seed"])) : 1;
    const std::string name = args.count("name") ? args["name"] : "load";
    const bool faults = args.count("faults") > 0;
    // The time keeps device ids and save ids apart from those of earlier runs on the same
    // database.
    const std::string tag =
        name + "-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(seed);

    auto store = server::openStore(args["db"], 2);
    std::vector<std::unique_ptr<SimulatedPlayer>> players;
    // Seed 1 gives player 0 the value 7919 and player 5 the value 7924. Up to 7919 players,
    // neighbouring seeds share no value.
    for (int i = 0; i < count; ++i)
        players.push_back(std::make_unique<SimulatedPlayer>(i, tag, ports, seed * 7919 + i));

    // One limit for signing up and befriending together: slow sign-ups leave less time for
    // repeating friend_list.
    const auto setupEnd = Clock::now() + kSetupTime;
    std::atomic<int> signedUp{0};
    // Each success adds 1. The counter is atomic because the players' threads add to it at the
    // same time.
    eachInParallel(players, [&](SimulatedPlayer& p) { signedUp += p.signUp(setupEnd); });
    if (signedUp != count) {
        std::printf("only %d of %d players could sign up\n", signedUp.load(), count);
        for (auto& p : players)
            for (const auto& text : p->journal().problems) std::printf("  %s\n", text.c_str());
        std::printf("RESULT|%s|%d|1|players could not sign up\n", name.c_str(), count);
        return 1;
    }
    // Each player has the next few players in its contacts.
    std::vector<std::thread> befriending;
    // Starts only after everyone signed up, as each thread reads the codes and numbers of other
    // players. i is captured by value because the loop changes it while the threads run.
    for (int i = 0; i < count; ++i) {
        befriending.emplace_back([&, i] {
            std::vector<const SimulatedPlayer*> friends;
            // Of 200 players, number 199 gets 0, 1 and 2. Stopping below count keeps small runs
            // from listing a player as its own friend or the same one twice.
            for (int k = 1; k <= kFriends && k < count; ++k)
                friends.push_back(players[(i + k) % count].get());
            players[i]->befriend(friends, setupEnd);
        });
    }
    for (auto& thread : befriending) thread.join();

    std::vector<proof::Journal*> journals;
    // The journals live inside the players, so these pointers hold as long as players does.
    for (auto& p : players) journals.push_back(&p->journal());
    giveStartingGifts(*store, journals);
    proof::LedgerAudit audit(*store);
    // Taken after the gifts are in the mailboxes and before the first action of play(), so nothing
    // the load does is in it yet.
    audit.snapshot(journals);

    const auto began = Clock::now();
    const auto deadline = began + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
    eachInParallel(players, [&](SimulatedPlayer& p) { p.play(deadline); });
    // Runs until the last player returns, late saves included, so it can exceed --seconds.
    const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();

    proof::ActionStats all;
    for (auto& p : players) all.merge(p->stats());
    std::printf("%s: %d players on %zu instance(s), %.1f s, %llu requests, %.0f req/s, %llu lost\n",
                name.c_str(), count, ports.size(), elapsed,
                static_cast<unsigned long long>(all.total()), all.total() / elapsed,
                static_cast<unsigned long long>(all.lost()));
    std::fputs(all.table(elapsed).c_str(), stdout);

    auto problems = audit.check(journals);
    // Losses from signing up and befriending count too, even where a repeat got through.
    if (!faults && all.lost() > 0)
        problems.push_back(std::to_string(all.lost()) + " requests lost without any fault");
    std::printf("audit: %s\n", audit.summary().c_str());
    // Prints the first 30 only; the RESULT line has the full number.
    for (std::size_t i = 0; i < problems.size() && i < 30; ++i)
        std::printf("  PROBLEM %s\n", problems[i].c_str());
    std::printf("RESULT|%s|%llu requests|%zu|%s\n", name.c_str(),
                static_cast<unsigned long long>(all.total()), problems.size(),
                problems.empty() ? "balances = start + ledger, acknowledged saves applied once, "
                                   "no mail paid twice, every purchase delivered"
                                 : "FAILED");
    return problems.empty() ? 0 : 1;
}

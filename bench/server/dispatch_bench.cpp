// The work of one request inside the server, without HTTP: envelope in, reply text out,
// through ActionDispatcher on a real SQLite store, for counting instructions.
//
//   tolka-dispatch-bench PHASE COUNT [DIR]
//     PHASE load: COUNT "load" requests; play: COUNT games ("start" then "save");
//           rank: COUNT "rank_week" requests of a full top page (the page's text is shared)
//
// Before the phase, 100 players are made and each plays one scored game. Under callgrind the
// instructions of one request are (Ir with COUNT - Ir with 0) / COUNT, all threads counted:
//   valgrind --tool=callgrind --callgrind-out-file=/dev/null tolka-dispatch-bench load 2000
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "rules/Strawberries.h"
#include "server/actions/ActionDispatcher.h"
#include "server/actions/GameRules.h"
#include "server/store/Store.h"

namespace {

using namespace tolka::server;
using nlohmann::json;

constexpr int kPlayers = 100;

struct Player {
    std::string ucode, token;
};

class Bench {
  public:
    Bench(Store& store, const GameRules& rules) : dispatcher_(store, rules) {}

    json send(const std::string& flag, const Player& player, const json& value) {
        json info = {{"flag", flag}, {"ucode", player.ucode}, {"pub", "ZAD"}, {"gid", "M0084"}};
        if (!player.token.empty()) info["token"] = player.token;
        return sendText(json{{"info", info}, {"value", value}}.dump());
    }

    json sendText(const std::string& envelope) {
        std::string reply = dispatcher_.handle(envelope, context());
        json parsed = json::parse(reply);
        if (parsed["info"]["errcode"] != "TRUE") {
            std::fprintf(stderr, "refused: %s\n", reply.substr(0, 300).c_str());
            std::exit(1);
        }
        return parsed;
    }

    // The envelopes of the phase, made before it so that making them is not counted.
    std::string envelope(const std::string& flag, const Player& player, const json& value) {
        return json{{"info",
                     {{"flag", flag},
                      {"ucode", player.ucode},
                      {"token", player.token},
                      {"pub", "ZAD"},
                      {"gid", "M0084"}}},
                    {"value", value}}
            .dump();
    }

    // The reply's size; a refusal ends the run, as the figures would measure something else.
    // Only the reply's ends are searched ("info" comes first or last), so the check costs the
    // same whatever the reply's length and order.
    std::size_t handle(const std::string& envelope) {
        std::string reply = dispatcher_.handle(envelope, context());
        std::string_view text(reply);
        constexpr std::string_view kOk = "\"errcode\":\"TRUE\"";
        constexpr std::size_t kEnd = 160;
        if (text.substr(0, kEnd).find(kOk) == std::string_view::npos &&
            text.substr(text.size() > kEnd ? text.size() - kEnd : 0).find(kOk) ==
                std::string_view::npos) {
            std::fprintf(stderr, "refused: %s\n", reply.substr(0, 300).c_str());
            std::exit(1);
        }
        return reply.size();
    }

    ActionContext context() const {
        ActionContext context;
        context.now = now;
        return context;
    }

    int64_t now = 1797994800;  // a Wednesday noon in Seoul

  private:
    ActionDispatcher dispatcher_;
};

json startValue() {
    return {{"play_type", 0}, {"item_price", 0}, {"full_time", 0}, {"plus", 0}};
}

json saveValue(const std::string& rid, int64_t score) {
    return {{"rid", rid}, {"level", 1},        {"exp", 0},
            {"gold", 0},  {"dayscore", score}, {"stage", "suvstage"}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tolka-dispatch-bench load|play|rank COUNT [DIR]\n");
        return 2;
    }
    const std::string phase = argv[1];
    const int count = std::atoi(argv[2]);
    const std::filesystem::path dir =
        argc > 3 ? argv[3] : std::filesystem::temp_directory_path() / "tolka-dispatch-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto store = openStore("sqlite:" + (dir / "bench.db").string());
    GameRules rules{Settings()};
    Bench bench(*store, rules);

    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i) {
        std::string device = "bench-" + std::to_string(i);
        json reply =
            bench.send("ustate", {}, {{"id", device}, {"nick", "player " + std::to_string(i)}});
        Player player{reply["info"]["ucode"], reply["info"]["token"]};
        bench.send("init", player, {{"id", device}, {"nick", "player " + std::to_string(i)}});
        bench.send("start", player, startValue());
        bench.send("save", player, saveValue("setup", 1000 + i));
        players.push_back(player);
    }

    std::vector<std::string> envelopes;
    for (int i = 0; i < count; ++i) {
        const Player& player = players[i % kPlayers];
        if (phase == "load") {
            envelopes.push_back(bench.envelope("load", player, json::object()));
        } else if (phase == "rank") {
            envelopes.push_back(bench.envelope("rank_week", player, {{"sidx", 0}, {"lcnt", 100}}));
        } else if (phase == "play") {
            envelopes.push_back(bench.envelope("start", player, startValue()));
            envelopes.push_back(
                bench.envelope("save", player, saveValue("g" + std::to_string(i), 0)));
        } else {
            std::fprintf(stderr, "unknown phase %s\n", phase.c_str());
            return 2;
        }
    }

    std::size_t bytes = 0;
    const auto started = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < envelopes.size(); ++i) {
        // A game a round per player: one strawberry grows back meanwhile.
        if (phase == "play" && i % (2 * kPlayers) == 0)
            bench.now += tolka::rules::Strawberries::PERIOD;
        bytes += bench.handle(envelopes[i]);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %d requests%s, %.1f us each, %zu reply bytes each\n", phase.c_str(), count,
                phase == "play" ? " (start + save)" : "", count ? seconds * 1e6 / count : 0.0,
                count ? bytes / count : 0);
    std::filesystem::remove_all(dir);
    return 0;
}

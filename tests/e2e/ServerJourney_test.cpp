// The headless journey against a real tolka-server: from a fresh data directory through the
// first login and the login chain to two saved survival games and the weekly ranking; then what
// the server's database holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/game/support/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ServerJourneyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = fs::path(OUT_DIR) / "server_journey";
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _server = std::make_unique<tolka::test::LocalServer>(TOLKA_SERVER_BIN, _dir / "server");
    }

    void play(const std::string& name) {
        const std::string command = "cd '" + _dir.string() +
                                    "' && '" TOLKA_BIN "' --headless --strict --lang en --server " +
                                    _server->url() + " --web " + _server->url() + " --data '" +
                                    (_dir / "data").string() + "' --script '" SCENARIO_DIR "/" +
                                    name + ".txt' > run.log 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (_dir / "run.log");
    }

    json net(const std::string& file) const {
        std::ifstream in(_dir / file);
        EXPECT_TRUE(in.good()) << file;
        return json::parse(in, nullptr, false)["net"];
    }
    json game(const std::string& file) const {
        std::ifstream in(_dir / file);
        return json::parse(in, nullptr, false)["game"];
    }

    fs::path _dir;
    std::unique_ptr<tolka::test::LocalServer> _server;
};

TEST_F(ServerJourneyTest, FirstLoginTwoSavedGamesAndTheWeeklyRanking) {
    play("server_journey");

    const json login = net("login.json");
    const std::string custno = login["custno"];
    EXPECT_EQ(custno.size(), 9u);
    EXPECT_TRUE(login["token"]);
    EXPECT_EQ(login["flag"], "load");
    EXPECT_FALSE(login["loading"]);
    EXPECT_EQ(login["message"], "");
    EXPECT_EQ(login["record"]["gold"], 3000);

    // The first game is entered by its start reply, which spent a strawberry: the regular
    // stock's clock runs, and the count the client shows from it on its own calendar is the
    // server's (both read the real time, however slowly the headless run goes).
    const json start = net("start1.json");
    EXPECT_EQ(start["flag"], "start");
    EXPECT_GT(start["record"]["fullTime"].get<int>(), login["svrTime"].get<int>());
    EXPECT_EQ(start["record"]["berries"], 9);
    EXPECT_TRUE(game("start1.json")["playing"]);

    // Its save raised the level, which filled the strawberries again.
    const json first = net("result1.json");
    EXPECT_EQ(first["flag"], "save");
    EXPECT_FALSE(first["busy"]);
    EXPECT_EQ(first["record"]["level"], 2);
    EXPECT_EQ(first["record"]["berries"], 10);

    // The second game: one strawberry less, the gold it earned, a new weekly best.
    const json second = net("result2.json");
    EXPECT_EQ(second["flag"], "save");
    const int earned = game("result2.json")["gold"];
    const int best = second["record"]["suvScore"];
    EXPECT_GT(best, first["record"]["suvScore"].get<int>());

    const json stored = _server->player(custno);
    EXPECT_EQ(stored["week_best"], best);
    EXPECT_EQ(stored["berries"], 9);
    EXPECT_EQ(stored["gold"], first["record"]["gold"].get<int>() + earned);
    EXPECT_EQ(stored["gold"], second["record"]["gold"]);  // the client adopted the server's total

    // The weekly ranking, fetched again after the new best, shows the player.
    const json week = net("ranking.json")["ranks"]["week"];
    ASSERT_EQ(week["rows"].size(), 1u);
    EXPECT_EQ(week["rows"][0]["id"], custno);
    EXPECT_EQ(week["rows"][0]["nick"], "Tester");
    EXPECT_EQ(week["rows"][0]["score"], best);
    EXPECT_EQ(week["myRank"], 1);
    EXPECT_EQ(week["myScore"], best);
}

}  // namespace

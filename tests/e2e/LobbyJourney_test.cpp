// Journeys through the title, the lobby screens and a game, driven only by taps on what the
// screen shows, played by the real game binary headless against a real tolka-server.
#include <algorithm>

#include "tests/e2e/support/JourneyRun.h"

namespace {

using LobbyJourneyTest = tolka::test::JourneyRun;
using nlohmann::json;

TEST_F(LobbyJourneyTest, FirstStartToASurvivalGameAndBackThenASecondStart) {
    play("lobby_first_start");

    const json form = dump("form.json");
    EXPECT_TRUE(shown(form["tree"], "startBtn"));
    EXPECT_TRUE(shown(form["tree"], "chkBtnS"));
    EXPECT_FALSE(shown(form["tree"], "servModeBtn"));

    const json modes = dump("modes.json");
    EXPECT_EQ(modes["net"]["nick"], "Picker");
    EXPECT_FALSE(modes["net"]["loading"]);
    EXPECT_TRUE(shown(modes["tree"], "servModeBtn"));
    EXPECT_FALSE(shown(modes["tree"], "startBtn"));
    const std::vector<std::string> chain = {"verchk", "ustate",      "init",      "evt",
                                            "attend", "friend_list", "mail_list", "load"};
    const std::vector<std::string> sent = flags();
    ASSERT_GE(sent.size(), chain.size());
    EXPECT_TRUE(std::equal(chain.begin(), chain.end(), sent.begin()));

    // The survival button asked for the weekly ranking, whose reply opened the screen.
    const json ranking = dump("ranking.json");
    EXPECT_TRUE(shown(ranking["tree"], "InRank"));
    EXPECT_EQ(textOf(ranking["tree"], "rankName"), "Picker");  // the own line
    EXPECT_EQ(ranking["net"]["ranks"]["week"]["myRank"], 0);

    // Two items picked: their gold shows as spent before the game starts.
    const json ready = dump("ready.json");
    EXPECT_TRUE(shown(ready["tree"], "PopReady"));
    EXPECT_EQ(ready["net"]["record"]["gold"], 3000);
    const json start = dump("start.json");
    EXPECT_EQ(start["net"]["flag"], "start");
    EXPECT_EQ(start["net"]["record"]["gold"], 3000 - 700 - 700);
    // One strawberry spent. The count is worked out from the server's full time on the game's
    // own clock, which a loaded machine can hold back a second or more: 9, or 8 then.
    EXPECT_GE(start["net"]["record"]["berries"].get<int>(), 8);
    EXPECT_LE(start["net"]["record"]["berries"].get<int>(), 9);
    EXPECT_TRUE(start["game"]["playing"]);

    const json result = dump("result.json");
    EXPECT_TRUE(shown(result["tree"], "PopResult"));
    EXPECT_EQ(result["net"]["flag"], "save");
    const int best = result["net"]["record"]["suvScore"];
    EXPECT_GT(best, 0);

    // Home: the weekly list was fetched again for the new best and shows the player first.
    const json home = dump("home.json");
    EXPECT_TRUE(shown(home["tree"], "InRank"));
    const json week = home["net"]["ranks"]["week"];
    EXPECT_EQ(week["myRank"], 1);
    ASSERT_EQ(week["rows"].size(), 1u);
    EXPECT_EQ(week["rows"][0]["score"], best);
    std::vector<const json*> scores;
    nodes(home["tree"], "rankScoreBig", scores);
    ASSERT_FALSE(scores.empty());
    EXPECT_EQ(scores.front()->value("text", ""), std::to_string(best));
    const json& record = home["net"]["record"];
    EXPECT_EQ(record["gold"], 1600 + result["game"]["gold"].get<int>());
    // The game raised the level, which fills the strawberries again.
    EXPECT_EQ(record["level"], 2);
    EXPECT_EQ(record["berries"], 10);

    // A second start of the same data directory skips the terms and goes through the chain.
    const std::size_t before = flags().size();
    play("lobby_second_start");
    for (const char* file : {"early.json", "checked.json", "again.json"}) {
        EXPECT_FALSE(shown(dump(file)["tree"], "startBtn")) << file;
        EXPECT_FALSE(shown(dump(file)["tree"], "chkBtnS")) << file;
    }
    const json again = dump("again.json");
    EXPECT_TRUE(shown(again["tree"], "servModeBtn"));
    EXPECT_TRUE(shown(again["tree"], "misModeBtn"));
    EXPECT_EQ(again["net"]["nick"], "Picker");
    const std::vector<std::string> all = flags();
    const std::vector<std::string> second(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(second, (std::vector<std::string>{"verchk", "evt", "attend", "friend_list",
                                                "mail_list", "load"}));
}

}  // namespace

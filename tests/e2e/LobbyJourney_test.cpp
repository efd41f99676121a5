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

TEST_F(LobbyJourneyTest, MissionStageZeroItsTimeQuestAndARestart) {
    play("lobby_mission");

    // A new player: stage 0 current with its badge, stage 1 locked, no quest islets.
    const json fresh = dump("map_new.json")["tree"];
    EXPECT_TRUE(shown(fresh, "InMap"));
    EXPECT_TRUE(child(fresh, "mapObj0", "mapBadge")->value("visible", false));
    EXPECT_TRUE(child(fresh, "mapObj1", "mapLock0000")->value("visible", false));
    EXPECT_FALSE(child(fresh, "mapObj0", "mapQuestTime")->value("visible", true));
    EXPECT_TRUE(shown(dump("ready_mission.json")["tree"], "misRankBtn"));
    const json start = dump("mission_start.json")["game"];
    EXPECT_EQ(start["mode"], 1);
    EXPECT_EQ(start["stage"], 0);

    const json won = dump("mission_result.json");
    EXPECT_GT(won["net"]["record"]["stages"][0].get<int>(), 0);

    // Home to the map: stage 0's islets pop in and stage 1 unlocks, then they settle.
    const json popping = dump("map_popin.json")["tree"];
    const json* button = child(popping, "mapObj0", "mapQuestBtn00000");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(child(popping, "mapObj0", "mapQuestTime")->value("visible", false));
    EXPECT_LT(button->value("height", 70.0), 70.0);  // still growing
    EXPECT_TRUE(child(popping, "mapObj1", "mapLock0000")->value("visible", false));
    EXPECT_FALSE(child(popping, "mapObj1", "mapBadge")->value("visible", true));
    const json settled = dump("map_cleared.json")["tree"];
    EXPECT_DOUBLE_EQ(child(settled, "mapObj0", "mapQuestBtn00000")->value("height", 0.0), 70.0);
    EXPECT_EQ(child(settled, "mapObj1", "mapLock0000")->value("texture", ""), "mapLock0032");
    EXPECT_TRUE(child(settled, "mapObj1", "mapBadge")->value("visible", false));
    EXPECT_TRUE(child(settled, "mapObj1", "mapStageNum0001")->value("visible", false));

    // The time quest: no stage-ranking button, its own tip, Max time on offer.
    const json quest = dump("ready_time.json")["tree"];
    EXPECT_FALSE(shown(quest, "misRankBtn"));
    EXPECT_EQ(textOf(quest, "readyTipTxt").rfind("Please do mission for a limited time.", 0), 0u);
    EXPECT_EQ(dump("time_start.json")["game"]["mode"], 2);
    const json reward = dump("time_result.json")["tree"];
    EXPECT_TRUE(shown(reward, "PopResult"));
    EXPECT_TRUE(shown(reward, "resultHome"));
    EXPECT_FALSE(shown(reward, "resultRestart"));
    std::vector<const json*> labels;
    nodes(reward, "highScoreTxt0000", labels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(labels[0]->value("visible", false));
    EXPECT_EQ(labels[0]->value("texture", ""), "highScoreTxt0003");  // "Reward 1 Ruby": r1
    EXPECT_EQ(
        child(dump("map_quest.json")["tree"], "mapObj0", "mapQuestBtn00000")->value("texture", ""),
        "mapQuestBtn00001");  // cleared

    // Stage 0 again, and restart from its result: the items at once, for the same game.
    const json restart = dump("restart.json")["tree"];
    EXPECT_TRUE(shown(restart, "InMap"));
    EXPECT_TRUE(shown(restart, "PopReady"));
    // Shown at once, not growing.
    EXPECT_DOUBLE_EQ(child(restart, "readyPanel", "readyBg0000")->value("width", 0.0), 440.0);
    EXPECT_TRUE(shown(restart, "misRankBtn"));                       // a mission game
    EXPECT_EQ(textOf(*node(restart, "itemObj4"), "NumObj"), "100");  // stage 0's fruit
}

TEST_F(LobbyJourneyTest, AStrawberryFromTheFriendRankingReachesTheFriendsMailbox) {
    // Each phone holds the other: the numbers are written differently on each side.
    contacts("ann", {"@me\t010-1111-2222", "Bob\t010-3333-4444"});
    contacts("bob", {"@me\t01033334444", "Ann\t+82 10 1111 2222"});
    play("lobby_friend_first", "ann");
    const std::string ann = dump("first.json", "ann")["net"]["custno"];
    const int mailsBefore = dump("first.json", "ann")["net"]["mails"];
    play("lobby_friend_send", "bob");

    const json friends = dump("friends.json", "bob");
    EXPECT_TRUE(shown(friends["tree"], "InRank"));
    const json rows = friends["net"]["ranks"]["friend"]["rows"];
    ASSERT_EQ(rows.size(), 2u);
    std::vector<std::string> names = {rows[0]["nick"], rows[1]["nick"]};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));  // Ann by her contact name
    std::vector<const json*> send;
    nodes(friends["tree"], "rankBerrySend", send);
    EXPECT_EQ(send.size(), 1u);  // Ann's row; Bob's own row holds his switch
    std::vector<const json*> own;
    nodes(friends["tree"], "rankBerryOn", own);
    EXPECT_EQ(own.size(), 1u);

    const json sent = dump("sent.json", "bob");
    EXPECT_EQ(sent["net"]["flag"], "send_mail");
    EXPECT_EQ(sent["net"]["message"], "");
    std::vector<const json*> done;
    nodes(sent["tree"], "rankBerrySent", done);
    EXPECT_EQ(done.size(), 1u);
    for (const json& row : sent["net"]["ranks"]["friend"]["rows"]) {
        if (row["id"] == ann) EXPECT_EQ(row["berryYN"], "T");
    }

    // Ann's next login brings the strawberry in with the mailbox.
    play("lobby_friend_receive", "ann");
    const json again = dump("again.json", "ann");
    EXPECT_EQ(again["net"]["mails"], mailsBefore + 1);
    EXPECT_TRUE(again["net"]["newMail"]);
    const json mailbox = dump("mailbox.json", "ann");
    EXPECT_TRUE(shown(mailbox["tree"], "PopMail"));
    EXPECT_FALSE(mailbox["net"]["newMail"]);  // opening the mailbox read the mark
    bool fromBob = false;
    std::vector<const json*> titles;
    nodes(mailbox["tree"], "mailTitleTxt", titles);
    for (const json* title : titles) fromBob |= title->value("text", "") == "Bob";
    EXPECT_TRUE(fromBob);
}

}  // namespace

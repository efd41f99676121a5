// Plays the scenario scripts with the real game binary, headless and strict, and checks what
// their dumps say about the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

class PlayScenarioTest : public ::testing::Test {
  protected:
    // Runs a scenario in a fresh folder of its own; the frames and dumps land there. The client
    // plays alone: its server address is a closed port, whatever runs on the default one.
    void play(const std::string& name) {
        _dir = fs::path(OUT_DIR) / name;
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        const std::string command =
            "cd '" + _dir.string() +
            "' && '" TOLKA_BIN
            "' --headless --strict --lang en --server http://127.0.0.1:1 --web "
            "http://127.0.0.1:1 --data '" +
            (_dir / "data").string() + "' --script '" SCENARIO_DIR "/" + name +
            ".txt' > run.log 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (_dir / "run.log");
    }

    nlohmann::json dump(const std::string& file) const {
        std::ifstream in(_dir / file);
        EXPECT_TRUE(in.good()) << file;
        return nlohmann::json::parse(in, nullptr, false);
    }

    // The first node of that name in a dump's display tree, or null.
    static const nlohmann::json* node(const nlohmann::json& tree, const std::string& name) {
        if (tree.value("name", "") == name) return &tree;
        if (!tree.contains("children")) return nullptr;
        for (const auto& child : tree["children"]) {
            if (const nlohmann::json* found = node(child, name)) return found;
        }
        return nullptr;
    }

    static bool shown(const nlohmann::json& d, const std::string& name) {
        const nlohmann::json* n = node(d["tree"], name);
        return n && n->value("visible", false);
    }

    static int blocks(const nlohmann::json& game) {
        int count = 0;
        for (const auto& row : game["grid"]) {
            for (int v : row) count += v != 0;
        }
        return count;
    }

    fs::path _dir;
};

TEST_F(PlayScenarioTest, SurvivalRunsToTimeUp) {
    play("survival_timeup");
    const auto start = dump("start.json")["game"];
    EXPECT_TRUE(start["playing"]);
    EXPECT_EQ(start["gMaxTime"], 60000);
    EXPECT_EQ(blocks(start), 3);

    const auto play = dump("play.json")["game"];
    EXPECT_GT(play["score"].get<int>(), 0);
    EXPECT_GT(blocks(play), 3);
    EXPECT_LE(play["gTime"].get<int>(), 60000);

    const auto offer = dump("offer.json");
    EXPECT_FALSE(offer["game"]["playing"]);
    EXPECT_EQ(offer["game"]["gTime"], 0);
    EXPECT_TRUE(shown(offer, "PopContinue"));

    const auto result = dump("result.json");
    EXPECT_TRUE(shown(result, "PopResult"));
    EXPECT_FALSE(shown(result, "PopContinue"));
    EXPECT_TRUE(shown(result, "resultHome"));
    EXPECT_TRUE(shown(result, "resultRestart"));
}

TEST_F(PlayScenarioTest, MissionClearsOnItsGoal) {
    play("mission_goal");
    const auto before = dump("before.json")["game"];
    EXPECT_TRUE(before["playing"]);
    EXPECT_EQ(before["grid"][0][0], 4);
    EXPECT_EQ(before["fixed"], nlohmann::json::array({0, 0}));
    EXPECT_EQ(before["backup"][0][2], -1);

    const auto clear = dump("clear.json");
    EXPECT_FALSE(clear["game"]["playing"]);
    EXPECT_EQ(clear["game"]["grid"][0][0], 5);  // two level-4 fruits made the goal fruit
    EXPECT_TRUE(shown(clear, "ClearTxt"));
    EXPECT_GE(clear["game"]["score"].get<int>(), 32);
    EXPECT_EQ(clear["game"]["grid"][0][1], 1);  // the level-1 fruit slid up to the fixed cell

    const auto result = dump("result.json");
    EXPECT_TRUE(shown(result, "PopResult"));
    EXPECT_FALSE(shown(result, "PopContinue"));  // a clear never offers a continue
}

TEST_F(PlayScenarioTest, BlockQuestRemovesOnceThenOffersTheContinue) {
    play("block_remove");
    const auto start = dump("start.json")["game"];
    int obstacles = 0;
    for (const auto& row : start["grid"]) {
        for (int v : row) obstacles += v == 15;
    }
    EXPECT_EQ(obstacles, 1);
    EXPECT_EQ(blocks(start), 3);

    const auto ended = dump("outofmoves.json");
    EXPECT_FALSE(ended["game"]["playing"]);
    EXPECT_EQ(blocks(ended["game"]), 16);

    const auto prompt = dump("prompt.json");
    EXPECT_FALSE(shown(prompt, "PopContinue"));  // the Remove item comes first

    const auto resumed = dump("resumed.json")["game"];
    EXPECT_TRUE(resumed["playing"]);
    EXPECT_EQ(blocks(resumed), 7);  // nine fruits around (1, 1) removed
    EXPECT_EQ(resumed["grid"][3][1], 15);
    EXPECT_GT(resumed["score"].get<int>(), 0);

    const auto offer = dump("offer.json");
    EXPECT_FALSE(offer["game"]["playing"]);
    EXPECT_TRUE(shown(offer, "PopContinue"));

    const auto result = dump("result.json");
    EXPECT_TRUE(shown(result, "PopResult"));
}

TEST_F(PlayScenarioTest, FeverDoublesTheScoreAndRunsOnThroughAPause) {
    play("survival_fever");
    const auto fever = dump("fever.json");
    EXPECT_TRUE(fever["game"]["fever"]);
    EXPECT_EQ(fever["game"]["combo"], 6);
    // Six moves of a level-1 and a level-2 pair at 4 + 8, then one in fever at twice that.
    EXPECT_EQ(fever["game"]["score"], 6 * 12 + 24);
    EXPECT_TRUE(shown(fever, "feverBg0000"));

    const auto paused = dump("paused.json");
    EXPECT_TRUE(shown(paused, "PopPause"));
    const auto held = dump("held.json");
    EXPECT_EQ(held["game"]["gTime"], paused["game"]["gTime"]);  // the clock waits
    EXPECT_FALSE(held["game"]["fever"]);                        // the fever timer does not
}

}  // namespace

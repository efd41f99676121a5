// The paid ads on a first start, played by the real game binary headless against a real
// tolka-server that hands out exit-popup promotions and a full-screen ad probability of 1.
#include <algorithm>
#include <fstream>

#include "tests/e2e/support/JourneyRun.h"

namespace {

using AdsJourneyTest = tolka::test::JourneyRun;
using nlohmann::json;

TEST_F(AdsJourneyTest, AFullScreenAdOnTheFirstMapAVideoToItsEndThenNoneAndTheExitPopup) {
    const auto folder = server->folder();
    std::ofstream(folder / "settings.json") << R"({"version": {"full_banner_prob": 1}})";
    json promotions = json::array();
    for (int i = 0; i < 6; ++i) {
        promotions.push_back({{"thumbnail", "/minigame/img/exitIcon" + std::to_string(i) + ".png"},
                              {"code", "M" + std::to_string(200 + i)},
                              {"url", "https://example.com/" + std::to_string(i)}});
    }
    std::ofstream(folder / "promotions.json") << promotions.dump();
    server->admin({"promotions", "set", (folder / "promotions.json").string()});
    server->restart({"--web", WEB_PICTURES, "--config", (folder / "settings.json").string()});
    play("ads_first_day");

    // The map's first opening: the ad covers the game, whose tree is hidden under it.
    const json first = dump("map_ad.json");
    EXPECT_TRUE(first["ads"]["interstitial"]);
    EXPECT_EQ(first["ads"]["interstitialsShown"], 1);
    EXPECT_EQ(first["ads"]["probability"], 1);
    EXPECT_TRUE(shown(first["tree"], "InterstitialPage"));
    EXPECT_FALSE(shown(first["tree"], "InMap"));
    const json closed = dump("map.json");
    EXPECT_FALSE(closed["ads"]["interstitial"]);
    EXPECT_TRUE(shown(closed["tree"], "InMap"));

    // The ad-free button asks first, then plays the video to its end.
    EXPECT_TRUE(shown(dump("adfree_alert.json")["tree"], "AlertDialog"));
    const double playing = dump("video.json")["ads"]["video"];
    EXPECT_GT(playing, 0);
    EXPECT_LT(playing, 1);
    const json adfree = dump("adfree.json");
    EXPECT_TRUE(adfree["ads"]["adfree"]);
    EXPECT_EQ(adfree["ads"]["video"], -1);
    EXPECT_FALSE(adfree["ads"]["adfreeBtn"]);
    const auto sounds = adfree["sounds"].get<std::vector<std::string>>();
    for (const char* buy : {"b0", "b1", "b2"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), buy), sounds.end()) << buy;

    // Certain or at the server's probability of 1, no full-screen ad shows any more.
    for (const char* file : {"ranking.json", "map_again.json"}) {
        const json after = dump(file);
        EXPECT_EQ(after["ads"]["interstitialsShown"], 1) << file;
        EXPECT_FALSE(after["ads"]["interstitial"]) << file;
    }
    EXPECT_TRUE(shown(dump("ranking.json")["tree"], "InRank"));
    EXPECT_TRUE(shown(dump("map_again.json")["tree"], "InMap"));

    // The back key: the exit popup with the rectangle and four of the six icons, then closed.
    const json exit = dump("exit.json");
    EXPECT_TRUE(shown(exit["tree"], "PopExit"));
    EXPECT_TRUE(shown(exit["tree"], "exitBanner"));
    int icons = 0;
    for (int i = 0; i < 6; ++i) icons += shown(exit["tree"], "exitIcon" + std::to_string(i));
    EXPECT_EQ(icons, 4);
    EXPECT_FALSE(node(exit["tree"], "Game")->value("touchable", true));
    const json gone = dump("exit_closed.json");
    EXPECT_FALSE(shown(gone["tree"], "PopExit"));
    EXPECT_FALSE(shown(gone["tree"], "exitBanner"));
    EXPECT_TRUE(shown(gone["tree"], "InMap"));
    EXPECT_TRUE(node(gone["tree"], "Game")->value("touchable", false));
}

}  // namespace

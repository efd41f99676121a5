#include "game/ui/PopExit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "game/net/ConnectMgr.h"
#include "game/platform/RectangleAd.h"
#include "game/util/ImageLoader.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/app/Application.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/net/HttpClient.h"
#include "tests/game/support/LocalServer.h"
#include "tests/game/support/StartedGame.h"

namespace tolka {
namespace {

using json = nlohmann::json;

class PopExitTest : public test::StartedGame {
  protected:
    PopExit& exit() { return *main().popExit(); }
    bool rectangleShows() {
        const RectangleAd* ad = network().banner("exitBanner");
        return ad && ad->visible();
    }
};

TEST_F(PopExitTest, TheBackKeyOpensAndClosesItAndTheGameTakesTouchesAgain) {
    EXPECT_FALSE(rectangleShows());  // loaded at start-up, then hidden
    app().pressKey("Escape");
    EXPECT_TRUE(exit().visible());
    EXPECT_TRUE(exit().portrait());
    EXPECT_FALSE(game().touchable());
    EXPECT_TRUE(rectangleShows());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"c2"});
    app().pressKey("Escape");
    EXPECT_FALSE(exit().visible());
    EXPECT_TRUE(game().touchable());
    EXPECT_FALSE(rectangleShows());

    // Cancel closes it with a click; OK ends the application.
    app().pressKey("Escape");
    takeSounds();
    tap(exit().cancelBtn());
    EXPECT_FALSE(exit().visible());
    EXPECT_FALSE(rectangleShows());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"c1"});
    EXPECT_FALSE(app().quitting());
    app().pressKey("Escape");
    tap(exit().okBtn());
    EXPECT_TRUE(app().quitting());
}

TEST_F(PopExitTest, ALandscapeScreenTurnsTheLayout) {
    exit().setScreenSize(960, 600);
    exit().init();
    EXPECT_FALSE(exit().portrait());
    EXPECT_FLOAT_EQ(exit().scale(), 600.0f / 480);
    // OK at the left and cancel at the right, level with the middle; the ad at the top.
    EXPECT_LT(exit().okBtn()->x(), 0);
    EXPECT_GT(exit().cancelBtn()->x(), 0);
    EXPECT_FLOAT_EQ(exit().okBtn()->y() + exit().okBtn()->height() / 2, 0);
    EXPECT_FLOAT_EQ(network().banner("exitBanner")->y(), 5);
}

// The icons come from a real server's picture folder.
class PopExitIconTest : public PopExitTest {
  protected:
    void SetUp() override {
        PopExitTest::SetUp();
        server =
            std::make_unique<test::LocalServer>(TOLKA_SERVER_BIN, _runtime->dataDir() / "server");
        const auto web = server->folder() / "data" / "web";
        std::filesystem::create_directories(web);
        for (int i = 0; i < 8; ++i) {
            const std::string name = "exitIcon" + std::to_string(i) + ".png";
            std::filesystem::copy_file(test::GameRuntime::generatedAssets() / "web" / name,
                                       web / name);
        }
        ConnectMgr::getInstance().setHosts(server->url(), server->url());
    }
    void TearDown() override {
        PopExitTest::TearDown();
        server.reset();
    }
    // The promotions the server's version check hands out, and the check itself, which the
    // title screen makes once its screens are drawn.
    void versionCheckWith(const json& promotions) {
        const auto file = server->folder() / "promotions.json";
        std::ofstream(file) << promotions.dump();
        server->admin({"promotions", "set", file.string()});
        ASSERT_TRUE(until(
            [&] { return exit().icons().size() == std::min<std::size_t>(promotions.size(), 8); }));
    }
    static json records(int count, const std::string& picture = "") {
        json list = json::array();
        for (int i = 0; i < count; ++i) {
            const std::string name = picture.empty() ? "exitIcon" + std::to_string(i % 8) : picture;
            list.push_back({{"thumbnail", "/minigame/img/" + name + ".png"},
                            {"code", "M" + std::to_string(100 + i)},
                            {"url", "https://example.com/game" + std::to_string(i)}});
        }
        return list;
    }
    // Runs frames (with real time for the downloads) until done holds, for at most 10 s.
    bool until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            app().step(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool allLoaded() const {
        for (const auto& slot : _runtime->main().popExit()->icons())
            if (!slot->loaded) return false;
        return true;
    }
    // The codes of the icons shown, left to right.
    std::vector<std::string> shownCodes() {
        std::vector<std::string> codes;
        for (const auto& slot : exit().icons())
            if (slot->holder->visible()) codes.push_back(slot->code);
        return codes;
    }

    std::unique_ptr<test::LocalServer> server;
};

TEST_F(PopExitIconTest, TwoRecordsShowTwoIconsNineLoadEightAndShowFourChosenAtEachOpening) {
    versionCheckWith(records(2));
    ASSERT_TRUE(until([this] { return allLoaded(); }));
    exit().init();
    EXPECT_EQ(shownCodes().size(), 2u);
    for (const auto& slot : exit().icons()) EXPECT_TRUE(slot->image->visible());
    exit().close();

    exit().loadIcon(records(9));
    ASSERT_EQ(exit().icons().size(), 8u);
    EXPECT_EQ(exit().icons().back()->code, "M107");  // the ninth is not loaded
    ASSERT_TRUE(until([this] { return allLoaded(); }));
    std::set<std::vector<std::string>> rows;
    for (int opening = 0; opening < 6; ++opening) {
        exit().init();
        const std::vector<std::string> row = shownCodes();
        EXPECT_EQ(row.size(), 4u);
        rows.insert(row);
        exit().close();
    }
    EXPECT_GT(rows.size(), 1u);
}

TEST_F(PopExitIconTest, AnIconWhosePictureFailsSixTimesStaysEmpty) {
    versionCheckWith(records(2, "missing"));
    const PopExit::IconSlot& slot = *exit().icons().front();
    // When each failure that is tried again was seen, in game time.
    std::vector<rt::Millis> failedAt;
    const rt::Scheduler& clock = app().runtime().scheduler();
    ASSERT_TRUE(until([&] {
        if (slot.retries > static_cast<int>(failedAt.size())) failedAt.push_back(clock.now());
        return failedAt.size() == PopExit::MAX_RETRIES;
    }));
    for (std::size_t i = 1; i < failedAt.size(); ++i) {
        EXPECT_GE(failedAt[i] - failedAt[i - 1], rt::seconds(PopExit::RETRY_DELAY)) << i;
    }
    // The sixth failure is the last: no try is due after it.
    ASSERT_TRUE(until([&] { return slot.retryCall == 0 && slot.loader->failed(); }));
    run(PopExit::RETRY_DELAY * 2);
    EXPECT_EQ(slot.retries, PopExit::MAX_RETRIES);
    EXPECT_EQ(slot.retryCall, 0u);
    EXPECT_FALSE(slot.loaded);
    exit().init();
    EXPECT_FALSE(slot.image->visible());
}

TEST_F(PopExitIconTest, ATappedIconOpensItsGamesPage) {
    versionCheckWith(records(1));
    ASSERT_TRUE(until([this] { return allLoaded(); }));
    exit().init();
    tap(exit().icons().front()->holder);
    EXPECT_EQ(ConnectMgr::getInstance().lastLink(), "https://example.com/game0");
    EXPECT_TRUE(exit().visible());  // the popup stays open
    // The web host takes the click log (it refuses one without a game or a known place).
    ASSERT_TRUE(until([this] { return app().runtime().http().inFlight() == 0; }));
    server->stop();  // writes every line of its log
    EXPECT_NE(server->log().find("GET /minigame/house_icon_log.php 200"), std::string::npos)
        << server->log();
}

}  // namespace
}  // namespace tolka

/*
 * Covers the house advertisement from the list of records to the opened link. Records become
 * tickets weighted by score, one ticket supplies the banner picture, and that picture comes from
 * storage or, failing that, over HTTP. init takes the records, the picture address, the banner's
 * seconds and the chance of a prompt; tests pass 0 or 1 as the chance to make the prompt certain
 * either way. A local server plays the picture host or the log host. HTTP moves on only when
 * polled, so tests can count requests in flight right after a call.
 */
#include "game/manager/HouseAdMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/Main.h"
#include "game/net/ConnectMgr.h"
#include "runtime/app/Application.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/storage/Storage.h"
#include "runtime/system/ImageCodec.h"
#include "runtime/textures/Texture.h"
#include "runtime/textures/TextureSource.h"
#include "runtime/ui/AlertDialog.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/OneShotServer.h"

namespace tolka {
namespace {

using nlohmann::json;

// The score is taken as JSON because records carry it as a number or as a string.
json record(const std::string& code, const json& score, const std::string& url = "market://x",
            const std::string& img = "banner.png") {
    return {{"code", code}, {"url", url}, {"img", img}, {"title", "제목 " + code},
            {"title_e", "Title " + code}, {"score", score}};
}

std::string bannerPng() {
    // The width of 48 is what the download test later reads back from the banner.
    return *rt::ImageCodec::encodePng(rt::Bitmap::filled(48, 12, 0x3388CCFF));
}

class HouseAdMgrTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Main::LANG = "en";
    }
    void TearDown() override {
        Main::LANG = "en";
        GameFixture::TearDown();
    }
    static HouseAdMgr& ads() { return *HouseAdMgr::current(); }
    // A fresh manager in the same data folder, as on the next start of the game.
    HouseAdMgr& nextRun() {
        (void)ads().removeFromParent();
        // Use the returned manager from here on; the previous one has left the display tree.
        return *game().addChild(HouseAdMgr::release());
    }
    // Polls for about five seconds at most. The condition is asked again at the end, so a timeout
    // returns false, and it must bear being called many times.
    static bool until(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            Main::runtime().http().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // The banner's time starts to run only once its picture is there, so both are required.
    static bool loaded() { return ads().banner() && ads().timerRunning(); }
    // A finger put down on the banner.
    static void touchBanner(HouseAdMgr& run) {
        rt::Touch touch;
        touch.phase = rt::TouchPhase::Began;
        touch.target = run.banner();
        rt::TouchEvent event(rt::TouchEvent::TOUCH, {touch});
        // The event goes straight to the banner, so no position is needed, but the banner must
        // already exist.
        run.banner()->dispatchEvent(event);
    }
};

TEST_F(HouseAdMgrTest, TicketsFollowTheScoreAndNeverNameThisGame) {
    const json list = json::array({record("M0084", 5), record("M0091", "3"), record("M0097", 0),
                                   record("M0098", -2), record("M0099", 1)});
    // M0084 is this game and is left out despite its score of 5. The string "3" gives three
    // tickets, 0 and -2 give none and 1 gives one: 3 + 1 = 4, in the order of the list.
    const auto tickets = HouseAdMgr::ticketsOf(list, "M0084", false);
    ASSERT_EQ(tickets.size(), 4u);
    EXPECT_EQ(std::count_if(tickets.begin(), tickets.end(),
                            [](const auto& t) { return t.code == "M0091"; }),
              3);
    EXPECT_EQ(tickets.back().code, "M0099");
    EXPECT_EQ(tickets.front().title, "Title M0091");
    // The last argument picks the Korean title over the English one.
    EXPECT_EQ(HouseAdMgr::ticketsOf(list, "M0084", true).front().title, "제목 M0091");
    EXPECT_TRUE(HouseAdMgr::ticketsOf(json::object(), "M0084", false).empty());
}

TEST_F(HouseAdMgrTest, OnlyThisGameMeansNoBannerAndNoPrompt) {
    // The chance of 1 would force a prompt, but with no tickets left there is nothing to offer.
    ads().init(json::array({record("M0084", 4)}), "http://127.0.0.1:1/", 10, 1);
    EXPECT_TRUE(ads().tickets().empty());
    EXPECT_FALSE(ads().visible());
    EXPECT_EQ(app().stage().dialog(), nullptr);
    EXPECT_EQ(Main::runtime().http().inFlight(), 0u);
}

TEST_F(HouseAdMgrTest, TheFetchedPictureIsCachedAndTheNextRunMakesNoRequest) {
    test::OneShotServer web(200, bannerPng());
    const json list = json::array({record("M0091", 1, "market://details?id=a", "ferry.png")});
    ads().init(list, web.url("/minigame/img/"), 10, 0);
    ASSERT_TRUE(until(loaded));
    // The picture's file name is appended to the given address.
    EXPECT_NE(web.request().find("GET /minigame/img/ferry.png "), std::string::npos);
    EXPECT_FLOAT_EQ(ads().banner()->width(), 48);
    const std::optional<std::string> cached =
        Main::runtime().storage().readBytes("com.zad.HouseAd.ferry.png");
    ASSERT_TRUE(cached);
    // A PNG file has these letters in bytes 1 to 3, so the cache holds the file as it was
    // received, not decoded pixels.
    EXPECT_EQ(cached->substr(1, 3), "PNG");

    // The banner stays for its time, then goes; the timer is spent.
    advance(9.9);
    EXPECT_TRUE(ads().visible());
    advance(0.2);
    EXPECT_FALSE(ads().visible());
    EXPECT_FALSE(ads().timerRunning());

    // The web copy is gone now; the cache alone shows the banner, without a request.
    HouseAdMgr& second = nextRun();
    second.init(list, web.url("/minigame/img/"), 3, 0);
    EXPECT_EQ(Main::runtime().http().inFlight(), 0u);
    // No polling happens in between, so a cached picture must be shown within init itself.
    ASSERT_NE(second.banner(), nullptr);
    EXPECT_TRUE(second.visible());
    EXPECT_TRUE(second.timerRunning());
}

TEST_F(HouseAdMgrTest, APictureThatFailsShowsNothingAndStartsNoTimer) {
    test::OneShotServer web(404, "missing");
    ads().init(json::array({record("M0091", 1)}), web.url("/img/"), 10, 0);
    ASSERT_TRUE(until([&] { return web.done(); }));
    // The server being done does not mean the reply has been taken in. Waiting for the request to
    // leave the queue keeps the checks below from passing too early.
    until([] { return Main::runtime().http().inFlight() == 0; });
    EXPECT_TRUE(ads().visible());
    EXPECT_EQ(ads().banner(), nullptr);
    EXPECT_FALSE(ads().timerRunning());
    EXPECT_FALSE(Main::runtime().storage().exists("com.zad.HouseAd.banner.png"));
}

TEST_F(HouseAdMgrTest, ATouchOpensTheLinkAndLogsOnlyStoreLinks) {
    // With the picture already in storage the banner exists right after init, and any request in
    // flight must be the log.
    Main::runtime().storage().writeBytes("com.zad.HouseAd.banner.png", bannerPng());
    struct Case {
        std::string url, opened;
        bool logged;
    };
    // A web link gets the language added as a query, while a store link is opened unchanged and is
    // the one that gets logged.
    for (const Case& c : {Case{"https://games.example/ferry", "https://games.example/ferry?LANG=en",
                               false},
                          Case{"market://details?id=com.x", "market://details?id=com.x", true}}) {
        test::OneShotServer web(200, "{}");
        // The second host receives the log request.
        ConnectMgr::getInstance().setHosts("", web.url(""));
        HouseAdMgr& run = nextRun();
        run.init(json::array({record("M0091", 1, c.url)}), web.url("/img/"), 10, 0);
        ASSERT_NE(run.banner(), nullptr) << c.url;
        touchBanner(run);
        EXPECT_EQ(ConnectMgr::getInstance().lastLink(), c.opened);
        // Counted before any poll, while a log request cannot have finished yet.
        EXPECT_EQ(Main::runtime().http().inFlight(), c.logged ? 1u : 0u) << c.url;
        if (c.logged) {
            ASSERT_TRUE(until([&] { return web.done(); }));
            EXPECT_NE(web.request().find("GET /minigame/house_icon_log.php?gid=M0091&c_type=banner"
                                         "&ran=0."),
                      std::string::npos);
        }
    }
}

TEST_F(HouseAdMgrTest, ThePromptByChanceAndItsInstallButtonByLanguage) {
    Main::runtime().storage().writeBytes("com.zad.HouseAd.banner.png", bannerPng());
    const json list = json::array({record("M0097", 2, "market://details?id=button")});
    // A chance of 0 never prompts, even with tickets at hand.
    ads().init(list, "http://127.0.0.1:1/", 10, 0);
    EXPECT_EQ(app().stage().dialog(), nullptr);

    struct Case {
        std::string lang, title;
        int install, other;
    };
    // The install button is index 0 in Korean and index 1 in English, so the same choice has
    // opposite results.
    for (const Case& c : {Case{"ko", "제목 M0097", 0, 1}, Case{"en", "Title M0097", 1, 0}}) {
        Main::LANG = c.lang;
        for (int choice : {c.other, c.install}) {
            test::OneShotServer web(200, "{}");
            ConnectMgr::getInstance().setHosts("", web.url(""));
            // Clears the last link, so an empty one below proves that the other button opened
            // nothing. The hosts set just before must survive this, since the log still has to
            // reach the server.
            ConnectMgr::getInstance().reset();
            HouseAdMgr& run = nextRun();
            run.init(list, "http://127.0.0.1:1/", 10, 1);
            rt::AlertDialog* dialog = app().stage().dialog();
            ASSERT_NE(dialog, nullptr) << c.lang;
            auto* title = dynamic_cast<rt::TextField*>(dialog->getChildByName("alertTitle"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text(), c.title);
            dialog->choose(choice);
            const bool installed = choice == c.install;
            EXPECT_EQ(ConnectMgr::getInstance().lastLink(),
                      installed ? "market://details?id=button" : "")
                << c.lang << choice;
            if (installed) {
                ASSERT_TRUE(until([&] { return web.done(); }));
                // The prompt logs itself as "alert", the touched banner as "banner".
                EXPECT_NE(web.request().find("gid=M0097&c_type=alert&ran="), std::string::npos);
            }
        }
    }
}

}  // namespace
}  // namespace tolka

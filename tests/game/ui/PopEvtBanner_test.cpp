/*
 * Tests the event banner from choosing an event to opening its link. The choice and the link
 * address are static functions checked by tables; the picture is downloaded from a small local
 * server that gives a fixed answer. Downloads need real time and polling, while the banner's
 * display time runs on game time, so the tests move the two separately.
 */
#include "game/ui/PopEvtBanner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "game/Main.h"
#include "game/screens/Intro.h"
#include "runtime/display/Image.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/net/HttpClient.h"
#include "runtime/system/Bitmap.h"
#include "runtime/system/Browser.h"
#include "runtime/system/ImageCodec.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/OneShotServer.h"

namespace tolka {
namespace {

class PopEvtBannerTest : public test::GameFixture {
  protected:
    // Waits at most 500 * 5 ms of real time and returns silently if the picture never comes, so a
    // test that depends on it must check pictureShown() itself. No game time passes here.
    void waitFor(const PopEvtBanner& banner) {
        for (int i = 0; i < 500 && !banner.pictureShown(); ++i) {
            runtime().http().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    static std::string png(int w, int h) {
        return *rt::ImageCodec::encodePng(rt::Bitmap::filled(w, h, 0x3366CCFF));
    }
};

TEST_F(PopEvtBannerTest, StoreLinksOpenAsTheyAreOthersGetTheLanguage) {
    struct Case {
        const char* link;
        const char* lang;
        const char* opened;
    };
    // The second link has "market" only in its path and is still opened unchanged.
    const Case cases[] = {
        {"market://details?id=com.example.game", "ko", "market://details?id=com.example.game"},
        {"https://example.com/market/sale", "en", "https://example.com/market/sale"},
        {"https://example.com/event", "ko", "https://example.com/event?LANG=ko"},
        {"https://example.com/event?week=2", "en", "https://example.com/event?week=2?LANG=en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PopEvtBanner::linkAddress(c.link, c.lang), c.opened) << c.link;
    }
}

TEST_F(PopEvtBannerTest, TheRunningEventThatBeganLastWithAPictureIsChosen) {
    auto event = [](const char* type, int from, int until, const char* ko, const char* en) {
        EvtData e;
        e.type = type;
        e.sdate = from;
        e.edate = until;
        e.banner_k = ko;
        e.banner_e = en;
        e.data = std::string("https://example.com/") + type;
        return e;
    };
    const std::vector<EvtData> events = {
        event("notice", 100, 900, "", ""),               // no picture
        event("sale", 100, 900, "k-sale", "e-sale"),     // running
        event("old", 10, 150, "k-old", "e-old"),         // over by 200
        event("later", 300, 900, "k-later", "e-later"),  // not begun at 200
        event("koOnly", 150, 900, "k-only", ""),         // began last, Korean picture only
        event("twin", 150, 900, "k-twin", "e-twin"),     // began with koOnly, listed after it
    };
    struct Case {
        int now;
        const char* lang;
        const char* chosen;  // nullptr: none
    };
    // An event runs from its start up to, but not including, its end, so at 900 nothing is left.
    // At 200 in English, koOnly lacks a picture and twin, begun at 150, beats sale, begun at 100.
    // In Korean both koOnly and twin qualify with the same start, and the one listed first wins.
    const Case cases[] = {
        {200, "ko", "koOnly"}, {200, "en", "twin"}, {120, "en", "sale"}, {400, "en", "later"},
        {900, "en", nullptr},  {50, "ko", "old"},   {99, "en", "old"},
    };
    for (const Case& c : cases) {
        const EvtData* chosen = PopEvtBanner::choose(events, c.now, c.lang);
        if (!c.chosen) {
            EXPECT_EQ(chosen, nullptr) << c.now;
            continue;
        }
        ASSERT_NE(chosen, nullptr) << c.now << c.lang;
        EXPECT_EQ(chosen->type, c.chosen) << c.now << c.lang;
    }
    EXPECT_EQ(PopEvtBanner::choose({}, 200, "en"), nullptr);
}

TEST_F(PopEvtBannerTest, ThePictureShowsAtItsSizeForTheTimeCountedFromTheCall) {
    PopEvtBanner& banner = *game().intro()->banner();
    test::OneShotServer server(200, png(120, 40));
    banner.setEvtBanner(server.url("/minigame/img/evtBannerEn.png"), "https://example.com/e", 3);
    EXPECT_TRUE(banner.visible());
    waitFor(banner);
    ASSERT_TRUE(banner.pictureShown());
    const rt::Rect bounds = banner.getChildAt(0)->bounds();
    EXPECT_FLOAT_EQ(bounds.width, 120);
    EXPECT_FLOAT_EQ(bounds.height, 40);
    // The three seconds run from setEvtBanner: 2.9 s is still inside them and 3.1 s is past them.
    // The wait for the download used none of this time.
    advance(2.9);
    EXPECT_TRUE(banner.visible());
    advance(0.2);
    EXPECT_FALSE(banner.visible());
}

TEST_F(PopEvtBannerTest, NoTimeKeepsItAndAFailedPictureShowsNothing) {
    PopEvtBanner& banner = *game().intro()->banner();
    test::OneShotServer server(404, "gone");
    // A display time of 0 means no limit, which the 60 s advance below confirms.
    banner.setEvtBanner(server.url("/minigame/img/none.png"), "https://example.com/e", 0);
    // Success can be waited for but failure raises no flag here, so the loop simply gives the 404
    // a full second to arrive.
    for (int i = 0; i < 200; ++i) {
        runtime().http().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(banner.pictureShown());
    EXPECT_FLOAT_EQ(banner.getChildAt(0)->bounds().width, 0);  // nothing to touch
    advance(60);
    EXPECT_TRUE(banner.visible());
}

TEST_F(PopEvtBannerTest, ATouchOnThePictureOpensTheLink) {
    PopEvtBanner& banner = *game().intro()->banner();
    // The shell command can create the file but not its folder.
    std::filesystem::create_directories(_dataDir);
    const auto opened = _dataDir / "opened.txt";
    // The address is passed as the argument after the script, which sh -c makes $0; the script
    // writes it to the file in place of starting a browser.
    runtime().browser().setOpener(
        {"/bin/sh", "-c", "printf %s \"$0\" > '" + opened.string() + "'"});
    Main::LANG = "ko";
    test::OneShotServer server(200, png(60, 30));
    banner.setEvtBanner(server.url("/b.png"), "https://example.com/event", 8);
    waitFor(banner);
    rt::Touch touch;
    // The link opens as the finger goes down; no Ended phase is sent.
    touch.phase = rt::TouchPhase::Began;
    touch.target = banner.getChildAt(0);
    rt::TouchEvent event(rt::TouchEvent::TOUCH, {touch});
    touch.target->dispatchEvent(event);
    std::string text;
    // The opener runs in a process of its own, so the file is read again until it has text, for
    // about two seconds at most. A file that does not exist yet just leaves the text empty.
    for (int i = 0; i < 200 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(opened);
        std::getline(in, text);
    }
    runtime().browser().setOpener({"xdg-open"});
    EXPECT_EQ(text, "https://example.com/event?LANG=ko");
}

}  // namespace
}  // namespace tolka

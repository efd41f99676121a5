/*
 * Sets the strawberry, gold and ruby values in MyDataMgr and the server time in EvtMgr, then reads
 * what the top bar makes of them. The strawberry count is not stored: it is worked out from the
 * time at which the stock will be full, plus a bonus. The bar recalculates when its timer ticks,
 * when init() or berryTimerHandler() is called, or when the record announces a change through
 * update(). Its layout and the language of its title are checked too.
 */
#include "game/ui/TopInter.h"

#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class TopInterTest : public test::GameFixture {
  protected:
    static constexpr long long NOW = 1800000000;
    void SetUp() override {
        GameFixture::SetUp();
        bar().drawScreen();
        // Fixes the clock after the bar is drawn, so that full times given as NOW plus some
        // seconds have a known distance.
        EvtMgr::getInstance().setSvrTime(static_cast<int>(NOW));
    }
    TopInter& bar() { return *game().topInter(); }
    static MyDataMgr& data() { return MyDataMgr::getInstance(); }
};

TEST_F(TopInterTest, CountAndCountdownFromTheFullTime) {
    struct Case {
        int plus;
        long long toFull;
        int count;
        std::string countdown;  // "" when MAX shows
    };
    // Every started 360 seconds is one missing strawberry, and the countdown is the remainder.
    // 1000 is 2 * 360 + 280: three are missing, 7 are left and 4:40 shows. At exactly 360 one is
    // missing and the remainder is 0:00. 7200 would mean twenty missing, but the count stops at 0.
    // Any bonus counts on top of a full ten, so 3 gives 13 and MAX even with 1000 seconds to go.
    const Case cases[] = {
        {3, 1000, 13, ""},   {0, 1, 9, "0:01"},    {0, 360, 9, "0:00"},
        {0, 359, 9, "5:59"}, {0, 3600, 0, "0:00"}, {0, 1000, 7, "4:40"},
        {0, 0, 10, ""},      {0, -50, 10, ""},     {0, 7200, 0, "0:00"},
    };
    for (const Case& c : cases) {
        data().setBerryPlus(c.plus);
        // The sum is a long long, while the record takes an int; NOW plus the largest distance
        // still fits into 32 bits.
        data().setBerryFullTime(static_cast<int>(NOW + c.toFull));
        bar().berryTimerHandler();
        EXPECT_EQ(bar().getBerryNum(), c.count) << c.plus << " " << c.toFull;
        EXPECT_EQ(bar().maxShown(), c.countdown.empty()) << c.toFull;
        if (!c.countdown.empty()) {
            EXPECT_EQ(bar().countdownTxt()->getText(), c.countdown);
        }
    }
    // The last case left the bar at 0, and the game passes on the bar's own count.
    EXPECT_EQ(game().getBerryNum(), 0);
    EXPECT_EQ(game().getDefaultBerry(), 10);
}

TEST_F(TopInterTest, TimerRunsWhileStrawberriesAreMissing) {
    data().setBerryFullTime(static_cast<int>(NOW + 1));
    bar().init();
    EXPECT_TRUE(bar().timerRunning());
    EXPECT_EQ(bar().getBerryNum(), 9);
    // The server's clock runs on the game's own time.
    advance(1);
    // The tick that finds the stock full shows MAX and stops the timer.
    EXPECT_EQ(bar().getBerryNum(), 10);
    EXPECT_TRUE(bar().maxShown());
    EXPECT_FALSE(bar().timerRunning());

    // Based on the current server time instead of NOW, because the clock has moved on since. With
    // strawberries missing the timer runs again, and destroy() has to stop it.
    data().setBerryFullTime(EvtMgr::getInstance().getSvrTime() + 500);
    bar().init();
    bar().destroy();
    EXPECT_FALSE(bar().timerRunning());
    EXPECT_FALSE(bar().visible());
}

// A stall (the window hidden, the process stopped) holds the frames back, not the server's
// clock: the next tick shows the countdown as far on as real time went.
TEST_F(TopInterTest, TheCountdownCatchesUpAfterAStall) {
    // 400 is 360 + 40: two are missing and 0:40 shows. After two minutes 280 seconds are left, so
    // one is missing and 4:40 shows.
    data().setBerryFullTime(static_cast<int>(NOW + 400));
    bar().init();
    EXPECT_EQ(bar().getBerryNum(), 8);
    EXPECT_EQ(bar().countdownTxt()->getText(), "0:40");
    app().frame(120000);  // the first frame after two minutes stood still
    // Gives the bar's timer a tick after the long frame, so that it reads the server's clock
    // again.
    advance(1);
    EXPECT_EQ(bar().getBerryNum(), 9);
    EXPECT_EQ(bar().countdownTxt()->getText(), "4:40");  // two minutes on
    bar().destroy();
}

TEST_F(TopInterTest, TheBarFollowsTheRecordsEvents) {
    data().setBerryFullTime(static_cast<int>(NOW + 3600));
    // The bar is not called here: it has to hear of the change from the record. Ten are missing,
    // then a bonus of 2 makes 12 at once.
    data().update();
    EXPECT_EQ(bar().getBerryNum(), 0);
    data().setBerryPlus(2);
    data().update();
    EXPECT_EQ(bar().getBerryNum(), 12);
    EXPECT_TRUE(bar().maxShown());
}

// Whatever the balance, its digits stay between the pill's icon and its add badge.
TEST_F(TopInterTest, BalancesStayInsideTheirPills) {
    // From one digit up to 999999, the most six digits can show, and one value beyond that.
    const int values[] = {0, 7, 3000, 99999, 999999, 5000000};
    for (int value : values) {
        data().setGold(value);
        data().setRuby(value);
        bar().update();
        for (const char* name : {"gold", "ruby"}) {
            const rt::Rect pill = bar().getChildByName(std::string("topBtn_") + name)->bounds();
            const rt::Rect digits =
                bar()
                    .getChildByName(std::string("top") + (name[0] == 'g' ? "Gold" : "Ruby") + "Num")
                    ->bounds();
            const float right = digits.x + digits.width;  // hidden leading positions lie left
            // Both ends of the pill keep 30 for the icon and the badge. The right edge is compared
            // on both sides, since the bounds also cover hidden leading digits.
            EXPECT_GT(right - 1, pill.x + 30) << name << " " << value;
            EXPECT_LE(right, pill.x + pill.width - 30) << name << " " << value;
            EXPECT_GE(digits.y, pill.y) << name << " " << value;
            EXPECT_LE(digits.y + digits.height, pill.y + pill.height) << name << " " << value;
        }
    }
}

TEST_F(TopInterTest, TheTitleRibbonSpeaksTheGamesLanguage) {
    struct Case {
        const char* lang;
        int title;
        const char* frame;
    };
    // Korean titles use their own number as the frame; English ones come four later, so title 1 is
    // frame 5. The unknown title 9 falls back to the first title, which is frame 4 in English.
    const Case cases[] = {{"ko", 0, "topTitle0000"},
                          {"ko", 3, "topTitle0003"},
                          {"en", 1, "topTitle0005"},
                          {"en", 9, "topTitle0004"}};
    const std::string lang = Main::LANG;
    for (const Case& c : cases) {
        Main::LANG = c.lang;
        bar().changeTitle(c.title);
        EXPECT_EQ(bar().getChildByName("topTitle")->textureName(), c.frame) << c.lang << c.title;
    }
    // LANG is global, so it is put back for the tests that follow. A failed EXPECT does not leave
    // the function, so this line is still reached.
    Main::LANG = lang;
}

TEST_F(TopInterTest, StartNeedsAStrawberry) {
    data().setBerryFullTime(static_cast<int>(NOW + 3600));
    data().update();
    EXPECT_FALSE(data().isStart(NOW));
    // 3000 seconds are eight full steps and a started ninth: nine are missing and the one left is
    // enough to start.
    data().setBerryFullTime(static_cast<int>(NOW + 3000));
    data().update();
    EXPECT_TRUE(data().isStart(NOW));
}

}  // namespace
}  // namespace tolka

/*
 * Exercises the root view of the game: staged drawing, navigation between the four screens, popups
 * over a shared dim layer, keys and focus changes. Most tests first draw the screens through the
 * fixture, drop the version check that follows, and then move a simulated clock forward with
 * advance to reach the middle or the end of a tween. Managers such as ConnectMgr, SoundMgr and
 * PopMsg are singletons, so the tests read the effects of a call from them. The last test uses
 * another fixture that renders frames and compares their pixels.
 */
#include "game/Game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/events/NavigationEvent.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/InMap.h"
#include "game/screens/InRank.h"
#include "game/screens/Intro.h"
#include "game/ui/GamePop.h"
#include "game/ui/PopCharge.h"
#include "game/ui/PopLoading.h"
#include "game/ui/PopMisRank.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopReady.h"
#include "game/ui/TopInter.h"
#include "runtime/display/Button.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/StartedGame.h"

namespace tolka {
namespace {

// Works on the fixture's game without a server. Tests that need finished screens call drawScreens
// before init or any navigation.
class GameTest : public test::GameFixture {
  protected:
    void navigate(const std::string& id) { NavigationEvent::send(game(), id); }
    // Runs the staged drawing to its end; the version check it starts is dropped.
    void drawScreens() {
        // The screens are drawn in timed stages, not inside this call, so the clock has to move;
        // one second is longer than the whole sequence, which is over within 0.75 s.
        game().makeScreen();
        advance(1);
        dropVersionCheck();
    }
    // The shell is tested without a server: the check and its overlay go.
    void dropVersionCheck() {
        // Both steps are needed: reset drops the request held by the connection manager, while the
        // overlay belongs to the game and has to be hidden separately.
        ConnectMgr::getInstance().reset();
        game().hideLoading();
    }
    // A screen that is null counts as hidden, so callers need no check of their own.
    bool visibleScreen(rt::DisplayObject* screen) { return screen && screen->visible(); }
};

TEST_F(GameTest, MaskHeightFromTheScreenHeight) {
    struct Case {
        int dp;
        bool debug;
        bool adFlag;
        int height;
    };
    // The rows pin both edges of the small range: 1 to 400 dp gives 44, while 0, negative values
    // and 401 give 64. Debug, or a cleared ad flag, gives 0 whatever the dp.
    const Case cases[] = {{0, false, true, 64},   {-3, false, true, 64},  {1, false, true, 44},
                          {400, false, true, 44}, {401, false, true, 64}, {300, true, true, 0},
                          {300, false, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Game::maskHeightFor(c.dp, c.debug, c.adFlag), c.height) << "dp " << c.dp;
    }
    // No device-services extension in tests: 0 reported, the larger mask.
    EXPECT_EQ(game().maskHeight(), 64);
}

TEST_F(GameTest, TableOrderIsDrawingOrder) {
    const char* order[] = {"Intro",       "InGame",      "InMap",           "InRank",
                           "PopReady",    "PopCharShop", "TopInter",        "dimLayer",
                           "PopMail",     "PopInvite",   "PopMisRank",      "PopBerry",
                           "PopContinue", "PopCharge",   "PopSetup",        "PopAttend",
                           "PopCharBuy",  "PopMsg",      "adfreeBtnHolder", "PopLoading"};
    // More than 20 children are allowed, but the first 20 must stand in exactly this order, since
    // a later child is drawn over an earlier one.
    ASSERT_GE(game().numChildren(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(game().getChildAt(i)->name(), order[i]) << i;
    EXPECT_FALSE(game().dimLayer()->visible());
}

TEST_F(GameTest, StagedDrawingReportsThenChecksTheVersionOnce) {
    const ConnectMgr& connect = ConnectMgr::getInstance();
    // Looks at the envelope of the connection manager; a missing flag reads as an empty string and
    // so counts as no check.
    auto checks = [&connect] { return connect.envelope()["info"].value("flag", "") == "verchk"; };
    game().makeScreen();
    EXPECT_TRUE(game().popLoading()->visible());
    EXPECT_EQ(game().popLoading()->statusTxt()->getText(), "Loading resource..");
    EXPECT_EQ(game().stagedWaiting(), 7u);
    // Three of the seven stages are done after 0.35 s and all of them after 0.75 s, which fits one
    // stage per 0.1 s. The version check must not start while stages are still waiting.
    advance(0.35);
    EXPECT_EQ(game().stagedWaiting(), 4u);
    EXPECT_FALSE(checks());
    advance(0.4);
    EXPECT_EQ(game().stagedWaiting(), 0u);
    EXPECT_TRUE(checks());
    EXPECT_TRUE(connect.busy());
    // A second call goes straight to the version check.
    ConnectMgr::getInstance().reset();
    game().makeScreen();
    EXPECT_TRUE(checks());
    EXPECT_EQ(game().stagedWaiting(), 0u);
}

TEST_F(GameTest, TheModesWaitForTheLoginChain) {
    game().init();
    advance(2.2);
    EXPECT_TRUE(game().stagedDrawingBegun());
    // One more second outlasts the staged drawing, so the version check has started by now, yet
    // nothing has answered it and the mission button stays hidden.
    advance(1);
    // The version check is under way behind its overlay.
    EXPECT_TRUE(game().popLoading()->visible());
    EXPECT_FALSE(game().intro()->missionBtn()->visible());
}

TEST_F(GameTest, NavigationLeavesOneScreenAndEntersTheOther) {
    drawScreens();
    game().init();
    // The id names both the screen left and the one entered. Entering the map also shows the top
    // bar with title 1 and the ad-free button, and selects the mission mode.
    navigate("introToMap");
    EXPECT_FALSE(game().intro()->visible());
    EXPECT_TRUE(game().inMap()->visible());
    EXPECT_TRUE(game().topInter()->visible());
    EXPECT_EQ(game().topInter()->title(), 1);
    EXPECT_TRUE(game().adfreeBtnHolder()->visible());
    EXPECT_EQ(MyDataMgr::getInstance().nowGameMode(), MyDataMgr::MODE_MISSION);

    // The play screen has neither top bar nor ad-free button, so both must go along with the map.
    navigate("mapToGame");
    EXPECT_FALSE(game().inMap()->visible());
    EXPECT_FALSE(game().topInter()->visible());
    EXPECT_TRUE(visibleScreen(game().inGame()));
    EXPECT_FALSE(game().adfreeBtnHolder()->visible());
    EXPECT_FALSE(game().popReady()->visible());

    // The bar returns with title 0, the ranking's, and does not keep the 1 it had on the map.
    navigate("gameToRank");
    EXPECT_FALSE(visibleScreen(game().inGame()));
    EXPECT_TRUE(game().inRank()->visible());
    EXPECT_TRUE(game().topInter()->visible());
    EXPECT_EQ(game().topInter()->title(), 0);
    EXPECT_TRUE(game().adfreeBtnHolder()->visible());

    navigate("rankToIntro");
    EXPECT_TRUE(game().intro()->visible());
    EXPECT_FALSE(game().inRank()->visible());
    EXPECT_FALSE(game().adfreeBtnHolder()->visible());
    EXPECT_EQ(game().activeScreen(), game().intro());
}

TEST_F(GameTest, EveryNavigationIdEntersItsScreen) {
    drawScreens();
    game().init();
    struct Case {
        const char* id;
        const char* entered;
        int title;  // top bar title, -1 when the bar is hidden
        bool adfree;
    };
    // One walk through every id the game sends, each leaving the screen the previous entered.
    const Case cases[] = {
        {"introToRank", "InRank", 0, true}, {"rankToMap", "InMap", 1, true},
        {"mapToRank", "InRank", 0, true},   {"rankToGame", "InGame", -1, false},
        {"gameToMap", "InMap", 1, true},    {"mapToGame", "InGame", -1, false},
        {"gameToRank", "InRank", 0, true},  {"rankToIntro", "Intro", -1, false},
        {"introToMap", "InMap", 1, true},   {"mapToIntro", "Intro", -1, false},
    };
    for (const Case& c : cases) {
        navigate(c.id);
        ASSERT_NE(game().activeScreen(), nullptr) << c.id;
        EXPECT_EQ(game().activeScreen()->name(), c.entered) << c.id;
        int shown = 0;
        // The casts give the four pointers one common type, which the braced list needs for the
        // loop to deduce its element.
        for (rt::DisplayObject* screen : {static_cast<rt::DisplayObject*>(game().intro()),
                                          static_cast<rt::DisplayObject*>(game().inGame()),
                                          static_cast<rt::DisplayObject*>(game().inMap()),
                                          static_cast<rt::DisplayObject*>(game().inRank())}) {
            // Counting the visible screens catches an old one left showing behind the new one,
            // which a check of activeScreen alone would miss.
            shown += screen->visible() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1) << c.id;
        EXPECT_EQ(game().topInter()->visible(), c.title >= 0) << c.id;
        // A hidden bar may hold any title, so the title is compared only where the bar shows.
        if (c.title >= 0) {
            EXPECT_EQ(game().topInter()->title(), c.title) << c.id;
        }
        EXPECT_EQ(game().adfreeBtnHolder()->visible(), c.adfree) << c.id;
    }
}

TEST_F(GameTest, GotoInRankDependsOnTheVisibleScreen) {
    drawScreens();
    game().init();
    // The method takes no id: it works from the screen that is visible, here the title and further
    // down the map.
    game().gotoInRank();
    EXPECT_TRUE(game().inRank()->visible());
    navigate("rankToMap");
    game().gotoInRank();
    EXPECT_TRUE(game().inRank()->visible());
    EXPECT_FALSE(game().inMap()->visible());
    // From the ranking screen itself nothing happens.
    game().gotoInRank();
    EXPECT_TRUE(game().inRank()->visible());
}

TEST_F(GameTest, PopupsOpenAndCloseBehindTheDimLayer) {
    drawScreens();
    // takeSounds returns the sounds since its last call and empties the list, so this call
    // discards whatever the drawing made.
    takeSounds();
    game().showPop("mail");
    GamePop* mail = game().pop("mail");
    EXPECT_TRUE(mail->visible());
    // The popup starts at 0.3 of its size and grows to full size within 0.3 s, while the dim layer
    // is visible from the start and fades in to DIM_ALPHA.
    EXPECT_FLOAT_EQ(mail->scale(), 0.3f);
    EXPECT_TRUE(game().dimLayer()->visible());
    advance(0.3);
    EXPECT_NEAR(game().dimLayer()->alpha(), Game::DIM_ALPHA, 1e-4);
    EXPECT_NEAR(mail->scale(), 1, 1e-4);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"s9"});

    game().hidePop("mail");
    // Just past the 0.3 s closing tween: popup and dim layer are hidden at its end.
    advance(0.31);
    EXPECT_FALSE(mail->visible());
    EXPECT_FALSE(game().dimLayer()->visible());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"s10"});
}

// A player taps faster than a popup closes: what opens meanwhile stays open, behind the dim.
TEST_F(GameTest, APopupOpenedWhileAnotherClosesKeepsItselfAndTheDim) {
    drawScreens();
    struct Case {
        const char* closing;
        const char* opening;
    };
    // The first pair reopens the very popup that is closing; the others open a different one, so
    // only the dim layer is contested.
    for (const Case& c : {Case{"mail", "mail"}, Case{"mail", "invite"}, Case{"setup", "attend"},
                          Case{"charbuy", "berry"}}) {
        SCOPED_TRACE(std::string(c.closing) + " then " + c.opening);
        game().showPop(c.closing);
        advance(0.3);
        game().hidePop(c.closing);
        // The close is stopped a third of the way, with its tween still running when the next
        // popup opens.
        advance(0.1);
        game().showPop(c.opening);
        // Long enough for the interrupted close to have run out. If its end still hid the popup or
        // the dim layer, the checks below would see it.
        advance(0.5);
        GamePop* opened = game().pop(c.opening);
        EXPECT_TRUE(opened->visible());
        EXPECT_NEAR(opened->scale(), 1, 1e-4);
        EXPECT_TRUE(game().dimLayer()->visible());
        EXPECT_NEAR(game().dimLayer()->alpha(), Game::DIM_ALPHA, 1e-4);
        // When both names are equal the popup has just been reopened and must be visible, so this
        // check would contradict the one above.
        if (std::string(c.closing) != c.opening) {
            EXPECT_FALSE(game().pop(c.closing)->visible());
        }
        // The interruption must not leave the popup stuck either: a normal close still hides both,
        // which also resets the state for the next pair.
        game().hidePop(c.opening);
        advance(0.31);
        EXPECT_FALSE(opened->visible());
        EXPECT_FALSE(game().dimLayer()->visible());
    }
}

TEST_F(GameTest, ChargeOverStrawberryKeepsTheDim) {
    drawScreens();
    game().showPop("berry");
    advance(0.3);
    // "gold" is a second name for the charge popup that also picks its gold tab; it is closed as
    // "charge" below. It opens here on top of the strawberry popup, which stays open.
    game().showPop("gold");
    auto* charge = static_cast<PopCharge*>(game().pop("gold"));
    EXPECT_EQ(charge->tab(), PopCharge::TAB_GOLD);
    advance(0.3);
    takeSounds();

    game().hidePop("charge");
    advance(0.31);
    EXPECT_FALSE(charge->visible());
    // The strawberry popup still needs the layer, so closing the one above it must neither hide
    // the layer nor start to fade it.
    EXPECT_TRUE(game().dimLayer()->visible());
    EXPECT_NEAR(game().dimLayer()->alpha(), Game::DIM_ALPHA, 1e-4);
    EXPECT_TRUE(takeSounds().empty());  // no closing sound while the dim stays

    // Now the last popup behind the layer closes, and the layer goes with it.
    game().hidePop("berry");
    advance(0.31);
    EXPECT_FALSE(game().dimLayer()->visible());
    EXPECT_FALSE(game().pop("berry")->visible());
}

TEST_F(GameTest, PopupNamesCarryTheirData) {
    drawScreens();
    game().showPop("ruby");
    // "ruby" leads to the charge popup as well, but on the TAB_FREE tab.
    EXPECT_EQ(static_cast<PopCharge*>(game().pop("charge"))->tab(), PopCharge::TAB_FREE);
    // The second argument travels with the name and becomes the stage of the popup.
    game().showPop("misrank", 4);
    EXPECT_EQ(static_cast<PopMisRank*>(game().pop("misrank"))->stage(), 4);
    takeSounds();
    game().showPop("attend");
    // Attendance plays a sound of its own, s11, after the s9 heard when the mail popup opened.
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"s9", "s11"}));
    // An unknown name gives null, so a caller has to check before using the result.
    EXPECT_EQ(game().pop("nothing"), nullptr);
}

TEST_F(GameTest, ReadyAndCharShopSwitchTheTopBarTitle) {
    drawScreens();
    game().init();
    navigate("introToMap");
    // The title tells which view is on top: 1 for the map, 2 for the ready popup and 3 for the
    // character shop. Closing either one has to bring back 1.
    game().showReady();
    EXPECT_TRUE(game().popReady()->visible());
    EXPECT_EQ(game().topInter()->title(), 2);
    game().popReady()->setActiveItem(3, true);
    // The game passes the question on to the ready popup, and switching item 3 on leaves item 2
    // off.
    EXPECT_TRUE(game().getActiveItem(3));
    EXPECT_FALSE(game().getActiveItem(2));

    game().hideReady();
    // The title changes back at once, while the popup itself takes its closing time to disappear.
    EXPECT_EQ(game().topInter()->title(), 1);
    advance(0.31);
    EXPECT_FALSE(game().popReady()->visible());
    takeSounds();
    game().hideReady();  // already closed: nothing
    EXPECT_TRUE(takeSounds().empty());

    game().showCharShop();
    EXPECT_EQ(game().topInter()->title(), 3);
    game().hideCharShop();
    EXPECT_EQ(game().topInter()->title(), 1);
}

TEST_F(GameTest, PrePopupsShowTheNoticesOnce) {
    drawScreens();
    EvtMgr::getInstance().setEvtData(
        nlohmann::json::array({{{"type", "notice"}, {"desc", "first"}},
                               {{"type", "rubyCharge"}, {"desc", "kept"}},
                               {{"type", "notice"}, {"desc", "second\r"}}}));
    // (The attendance card that comes first is shown in the login chain's test.)
    game().initPrePopup();
    EXPECT_EQ(PopMsg::getInstance().type(), "notice");
    EXPECT_EQ(PopMsg::getInstance().msgTxt()->getText(), "first");
    // One notice is on display and the other waits; the rubyCharge event is not queued as a
    // message.
    EXPECT_EQ(PopMsg::getInstance().queueSize(), 1u);
    // Each notice shows once per run; other events stay.
    PopMsg::getInstance().pressOk();
    PopMsg::getInstance().pressOk();
    game().initPrePopup();
    EXPECT_FALSE(PopMsg::getInstance().visible());
    EXPECT_TRUE(EvtMgr::getInstance().getEvtData("rubyCharge"));
}

TEST_F(GameTest, FocusLossInPlayOpensThePausePopupWhichStays) {
    drawScreens();
    game().init();
    NavigationEvent::send(game(), "introToMap");
    NavigationEvent::send(game(), "mapToGame");
    advance(3);
    // The accessor's type does not offer the child lookup used next. static_cast checks nothing at
    // run time, so the play screen has to remain a Sprite.
    auto* screen = static_cast<rt::Sprite*>(game().inGame());
    rt::DisplayObject* pause = screen->getChildByName("PopPause");
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->visible());
    game().pauseGame();
    EXPECT_TRUE(pause->visible());
    // Regaining focus must not restart play by itself: the popup stays until the player acts, and
    // the volume stays at 0 with it.
    game().resumeGame();
    EXPECT_TRUE(pause->visible());
    EXPECT_EQ(SoundMgr::getInstance().volume(), 0);  // the game waits silently in its popup
}

TEST_F(GameTest, KeysReachThePlayScreenOnlyWhenNothingCoversIt) {
    drawScreens();
    game().init();
    NavigationEvent::send(game(), "introToMap");
    NavigationEvent::send(game(), "mapToGame");
    advance(3);
    dropVersionCheck();  // the title sequence asked for it again
    // Four arrows: the board moves at least one way, which sounds general sound 2.
    auto pressArrows = [this] {
        takeSounds();
        for (rt::Key key : {rt::Key::Left, rt::Key::Up, rt::Key::Right, rt::Key::Down}) {
            rt::KeyboardEvent event(rt::KeyboardEvent::KEY_DOWN, key, "arrow");
            // Calls the game's handler directly, so it is the game's own decision to pass a key on
            // that is tested here.
            game().keyDown(event);
            // Half a second after each arrow leaves time for the move and its sound before the
            // next key.
            advance(0.5);
        }
        const auto sounds = takeSounds();
        return std::count(sounds.begin(), sounds.end(), "s2");
    };
    // The message box now covers the play screen, so the same four arrows must not move the board;
    // after pressOk they do.
    PopMsg::getInstance().init("buy_fail");
    EXPECT_EQ(pressArrows(), 0);
    PopMsg::getInstance().pressOk();
    EXPECT_GT(pressArrows(), 0);
}

TEST_F(GameTest, FocusOutsidePlayPausesTheSound) {
    drawScreens();
    game().init();
    // On the title there is no pause popup to wait in, so resuming brings the volume straight back
    // to 1, unlike in play.
    game().pauseGame();
    EXPECT_EQ(SoundMgr::getInstance().volume(), 0);
    game().resumeGame();
    EXPECT_EQ(SoundMgr::getInstance().volume(), 1);
}

using GameDrawnTest = test::StartedGame;

// Every popup of the shared dim layer darkens what lies beside it to 30 %: the frame is drawn
// with and without the layer, the same moment, and compared pixel by pixel.
TEST_F(GameDrawnTest, EverySharedPopupIsDrawnOverTheDim) {
    run(1);  // the title has settled
    // A strip at the left edge that no popup covers.
    const rt::Rect beside{0, 300, 16, 200};
    struct Case {
        const char* name;
        std::any data;
        const char* closesAs;
    };
    // Name and closing name differ for "gold", "ruby" and "free", which share the charge popup.
    // "misrank" and "charbuy" get the number 0 as their data.
    for (const Case& c :
         {Case{"mail", {}, "mail"}, Case{"invite", {}, "invite"}, Case{"misrank", 0, "misrank"},
          Case{"berry", {}, "berry"}, Case{"continue", {}, "continue"},
          Case{"gold", {}, "charge"}, Case{"ruby", {}, "charge"}, Case{"free", {}, "charge"},
          Case{"setup", {}, "setup"}, Case{"attend", {}, "attend"},
          Case{"charbuy", 0, "charbuy"}}) {
        SCOPED_TRACE(c.name);
        game().showPop(c.name, c.data);
        // The extra 0.05 s puts the frame safely past the opening tween, when the dim layer has
        // reached its full strength.
        run(Game::POP_TIME + 0.05);
        ASSERT_TRUE(game().pop(c.name)->visible());
        // The message box and the loading overlay (of requests to no host) dim with their own
        // backdrops: they stay out of the frames compared.
        rt::DisplayObject* own[] = {&PopMsg::getInstance(), game().popLoading()};
        // The previous visibility is kept and put back after the two frames, so the comparison
        // does not change what the game was showing.
        bool shown[2];
        for (int i = 0; i < 2; ++i) {
            shown[i] = own[i]->visible();
            own[i]->setVisible(false);
        }
        const std::vector<std::uint8_t> dimmed = pixels(beside);
        // Only visibility is switched, with no time passing between the two frames, so the layer
        // is the one difference between them.
        game().dimLayer()->setVisible(false);
        const std::vector<std::uint8_t> bare = pixels(beside);
        game().dimLayer()->setVisible(true);
        for (int i = 0; i < 2; ++i) own[i]->setVisible(shown[i]);
        ASSERT_EQ(dimmed.size(), bare.size());
        long brightness = 0;
        int off = 0;
        for (std::size_t i = 0; i < bare.size(); ++i) {
            brightness += bare[i];
            // A byte may differ by up to 3 from the expected value to allow for rounding. With 30
            // % left, a bare 200 should become 60: 62 passes, 64 is counted as off.
            off += std::abs(dimmed[i] - bare[i] * (1 - Game::DIM_ALPHA)) > 3;
        }
        // The strip must average above 60 per byte. On a black strip both frames would be equal
        // and the comparison would prove nothing.
        EXPECT_GT(brightness, 60 * static_cast<long>(bare.size()));  // something to darken
        EXPECT_EQ(off, 0);
        game().hidePop(c.closesAs);
        run(Game::POP_TIME + 0.05);
        // The layer must be gone before the next case, or that popup would not be tested on
        // bringing it up itself.
        EXPECT_FALSE(game().dimLayer()->visible());
    }
}

}  // namespace
}  // namespace tolka

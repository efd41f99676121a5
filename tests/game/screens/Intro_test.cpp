/*
 * Drives the title screen by hand: a test calls initialize, moves the scheduler on, and dispatches
 * events to the buttons and the terms box. Results are read from visibility, sounds, rendered
 * pixels and the envelope of the client's request. Messages go through the shared PopMsg, whose
 * type tells which one is open and whose OK and Cancel are pressed from code.
 */
#include "game/screens/Intro.h"

#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopLoading.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/app/Application.h"
#include "runtime/input/TouchEvent.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

using IntroTest = test::GameFixture;

// The loading overlay dims the whole title, the gift button of the more-games link included,
// and takes the touch meant for it.
TEST_F(IntroTest, TheLoadingOverlayCoversTheGiftButton) {
    Intro& intro = *game().intro();
    intro.initialize(false);
    // Rendering and hit testing work on the stage, so the game moves there. That leaves _game
    // empty: until it is handed back at the end, game() must not be used, and root stands in for
    // it.
    Game* root = app().stage().addChild(std::move(_game));
    const rt::Rect gift = intro.moreGamesBtn()->boundsIn(nullptr);
    const int x = static_cast<int>(gift.x + gift.width / 2);
    const int y = static_cast<int>(gift.y + gift.height / 2);
    // Renders a fresh frame and returns red, green and blue at the middle of the gift button.
    auto pixel = [this, x, y] {
        app().render();
        int width = 0, height = 0;
        const std::vector<std::uint8_t> rgba = app().backend().device().readPixels(width, height);
        // Four bytes per pixel, row after row: in a picture 480 wide, x = 10 and y = 2 give (2 *
        // 480 + 10) * 4 = 3880.
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
        return std::array<int, 3>{rgba[at], rgba[at + 1], rgba[at + 2]};
    };
    const std::array<int, 3> bright = pixel();
    PopMsg::getInstance().showLoading("Loading resource..");
    const std::array<int, 3> dimmed = pixel();
    // The spot must be bright enough to start with, since on near-black the comparison below would
    // pass without any dimming. A channel of 200 must then drop to about 140.
    EXPECT_GT(bright[0] + bright[1] + bright[2], 150);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(dimmed[c], bright[c] * 0.7, 3) << c;
    const rt::DisplayObject* hit = app().stage().hitTestStage({gift.x + 4, gift.y + 4});
    // The object hit must be a direct child of the overlay. Once loading is hidden, the same point
    // reaches a picture two levels inside the button.
    EXPECT_TRUE(hit && hit->parent() == root->popLoading());
    PopMsg::getInstance().hideLoading();
    EXPECT_EQ(app().stage().hitTestStage({gift.x + 4, gift.y + 4})->parent()->parent(),
              intro.moreGamesBtn());
    // Takes the game back from the stage so that TearDown can destroy it before the runtime.
    _game.reset(static_cast<Game*>(root->removeFromParent().release()));
}

TEST_F(IntroTest, TitleSequenceThenTheScreensAreBuilt) {
    Intro& intro = *game().intro();
    intro.initialize(false);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"j0", "s7"}));
    EXPECT_EQ(intro.versionTxt()->getText(), "Ver. ZAD1");
    advance(0.25);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"s8"});
    // The screens begin between 2.15 and 2.2 seconds: 0.25 + 1.9 is still too early, and another
    // 0.05 is enough.
    advance(1.9);
    EXPECT_FALSE(game().stagedDrawingBegun());
    advance(0.05);
    EXPECT_TRUE(game().stagedDrawingBegun());
    EXPECT_FALSE(intro.missionBtn()->visible());
}

TEST_F(IntroTest, AfterAResetNoScreensAreBuiltAgain) {
    game().setResetFlag(true);
    game().intro()->initialize(true);
    EXPECT_FALSE(game().resetFlag());
    // Well past the 2.2 seconds after which a first start begins building.
    advance(3);
    EXPECT_FALSE(game().stagedDrawingBegun());
    // The same account starts over; the modes come back with its chain.
    EXPECT_EQ(ConnectMgr::getInstance().envelope()["info"]["flag"], "init");
    EXPECT_FALSE(game().intro()->survivalBtn()->visible());
}

TEST_F(IntroTest, LeavingStopsTheButtons) {
    Intro& intro = *game().intro();
    intro.initialize(false);
    // Attaches the listeners first, so that their absence at the end is the work of
    // disposeTemporarily.
    intro.initEvent();
    intro.disposeTemporarily();
    EXPECT_FALSE(intro.visible());
    EXPECT_FALSE(intro.missionBtn()->hasEventListener(rt::Event::TRIGGERED));
}

// The terms box answers to a touch beginning, while the buttons are driven by TRIGGERED events.
void touchBegins(rt::DisplayObject* target) {
    rt::Touch touch;
    touch.phase = rt::TouchPhase::Began;
    touch.target = target;
    rt::TouchEvent event(rt::TouchEvent::TOUCH, {touch});
    target->dispatchEvent(event);
}

TEST_F(IntroTest, StartWaitsForTheTermsAndTheBoxStaysCheckedAfterACancel) {
    Intro& intro = *game().intro();
    intro.initialize(false);
    EXPECT_FALSE(intro.startBtn()->visible());
    intro.showFirstStartForm();
    EXPECT_TRUE(intro.checkBox()->visible());
    EXPECT_TRUE(intro.termLink(0)->visible());
    EXPECT_FALSE(intro.termsChecked());

    intro.startBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_FALSE(PopMsg::getInstance().visible());  // unchecked: nothing at all

    touchBegins(intro.checkBox());
    EXPECT_TRUE(intro.termsChecked());
    intro.startBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_EQ(PopMsg::getInstance().type(), "new_nick");
    // Cancelling the name form must bring back the start form with the box as the player left it;
    // a further touch then clears it.
    PopMsg::getInstance().pressCancel();
    EXPECT_TRUE(intro.termsChecked());
    EXPECT_TRUE(intro.startBtn()->visible());

    touchBegins(intro.checkBox());
    EXPECT_FALSE(intro.termsChecked());
}

TEST_F(IntroTest, AnAccountStateWithoutAFormSaysSoAndOffersTheFormAgain) {
    Intro& intro = *game().intro();
    intro.initialize(false);
    // Loading is put up first, so that accountRefused has an overlay to take down before its
    // notice.
    game().showLoading("...");
    intro.accountRefused();
    EXPECT_FALSE(game().popLoading()->visible());
    EXPECT_EQ(PopMsg::getInstance().type(), "notice");
    EXPECT_NE(PopMsg::getInstance().msgTxt()->getText().find("try again"), std::string::npos);
    PopMsg::getInstance().pressOk();
    EXPECT_TRUE(intro.startBtn()->visible());
    // Start does nothing while the box is clear, so it has to be checked before the name form can
    // open.
    touchBegins(intro.checkBox());
    intro.startBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_EQ(PopMsg::getInstance().type(), "new_nick");
}

// The link places are measured from the line's left edge, so the check holds wherever the line
// stands. In English the second link covers 294 to 414 of the line, in Korean 124 to 254.
TEST_F(IntroTest, TheTermsLineFitsBesideItsBoxAndItsLinksLieOverItsWords) {
    Intro& intro = *game().intro();
    struct Case {
        const char* lang;
        float firstAt, firstWidth, secondAt, secondWidth;  // in the line's picture
    };
    for (const Case& c : {Case{"ko", 1, 96, 124, 130}, Case{"en", 114, 145, 294, 120}}) {
        SCOPED_TRACE(c.lang);
        // The language is global and has to be set before initialize lays out the line; the
        // fixture's SetUp puts it back to "en" for the next test.
        Main::LANG = c.lang;
        intro.initialize(false);
        const rt::Rect box = intro.checkBox()->bounds();
        const rt::Rect line = intro.termImg()->bounds();
        // The line starts after the box and ends inside the stage, both in from its edges.
        EXPECT_GE(box.x, 8);
        EXPECT_GE(line.x, box.right());
        EXPECT_LE(line.right(), 480 - 4);
        const rt::Rect first = intro.termLink(0)->bounds();
        const rt::Rect second = intro.termLink(1)->bounds();
        EXPECT_FLOAT_EQ(first.x - line.x, c.firstAt);
        EXPECT_FLOAT_EQ(first.width, c.firstWidth);
        EXPECT_FLOAT_EQ(second.x - line.x, c.secondAt);
        EXPECT_FLOAT_EQ(second.width, c.secondWidth);
        EXPECT_FLOAT_EQ(second.y, 615);
        EXPECT_FLOAT_EQ(second.height, 23);
    }
}

}  // namespace
}  // namespace tolka

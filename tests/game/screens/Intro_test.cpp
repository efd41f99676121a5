#include "game/screens/Intro.h"

#include <gtest/gtest.h>

#include "game/Main.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextField.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

using IntroTest = test::GameFixture;

TEST_F(IntroTest, TitleSequenceThenTheScreensAreBuilt) {
    Intro& intro = *game().intro();
    intro.initialize(false);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"j0", "s7"}));
    EXPECT_EQ(intro.versionTxt()->getText(), "Ver. ZAD1");
    advance(0.25);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"s8"});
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
    advance(3);
    EXPECT_FALSE(game().stagedDrawingBegun());
    EXPECT_TRUE(game().intro()->survivalBtn()->visible());
}

TEST_F(IntroTest, LeavingStopsTheButtons) {
    Intro& intro = *game().intro();
    intro.initialize(false);
    intro.initEvent();
    intro.disposeTemporarily();
    EXPECT_FALSE(intro.visible());
    EXPECT_FALSE(intro.missionBtn()->hasEventListener(rt::Event::TRIGGERED));
}

}  // namespace
}  // namespace tolka

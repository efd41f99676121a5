/*
 * Presses the switches of the setup popup and checks their effect outside it: on SoundMgr, on the
 * push functions handed in and on the shared message box. The nickname travels through that box
 * and comes back to the popup that opened it.
 */
#include "game/ui/PopSetup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/Game.h"
#include "game/manager/SoundMgr.h"
#include "game/ui/PopMsg.h"
#include "runtime/audio/Audio.h"
#include "runtime/ui/TextInput.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class PopSetupTest : public test::GameFixture {
  protected:
    PopSetup& setup() { return static_cast<PopSetup&>(*game().pop("setup")); }
};

TEST_F(PopSetupTest, SoundOffAndOnAgainRestartsTheMusicAndSurvivesARestart) {
    SoundMgr& sound = SoundMgr::getInstance();
    sound.playMusic(0);
    game().showPop("setup");
    setup().pressSound();
    EXPECT_EQ(sound.volume(), 0);
    // Drops the "m0" from the first playMusic(), so that finding it later proves the music was
    // started again.
    takeSounds();
    setup().pressSound();
    EXPECT_EQ(sound.volume(), 1);
    const auto played = takeSounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "m0"), played.end());
    // Leaves the sound off, so init() has to bring back the 0 stored by this press.
    setup().pressSound();
    sound.init();  // as the next start reads it
    EXPECT_EQ(sound.volume(), 0);
}

TEST_F(PopSetupTest, PushFlipsAtOnceAndTheNicknameBoxKnowsThePopup) {
    std::vector<bool> asked;
    // The first function reports the state, the second receives changes. The first keeps answering
    // true, so pushOn() turning false shows that the popup holds its own state after the press.
    // The vector is captured by reference and must outlive the presses.
    setup().setPushSwitch({[] { return true; }, [&asked](bool on) { asked.push_back(on); }});
    game().showPop("setup");
    EXPECT_TRUE(setup().pushOn());
    setup().pressPush();
    EXPECT_FALSE(setup().pushOn());
    setup().pressPush();
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));

    setup().pressNick();
    PopMsg& msg = PopMsg::getInstance();
    EXPECT_EQ(msg.type(), "reset_nick");
    // any_cast needs the exact stored type: anything but a PopSetup* would throw.
    EXPECT_EQ(std::any_cast<PopSetup*>(msg.data()), &setup());
    // An empty name is refused and the box stays.
    msg.inputReal()->setValue("");
    msg.pressOk();
    EXPECT_TRUE(msg.visible());
    msg.inputReal()->setValue("Nova");
    msg.pressOk();
    EXPECT_EQ(setup().nick(), "Nova");

    setup().pressReset();
    EXPECT_EQ(msg.type(), "reset");
}

}  // namespace
}  // namespace tolka

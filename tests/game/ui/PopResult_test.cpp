#include "game/ui/PopResult.h"

#include <gtest/gtest.h>

#include "game/manager/MyDataMgr.h"
#include "game/objects/NumObj.h"
#include "game/screens/InGame.h"
#include "runtime/display/Button.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class PopResultTest : public test::GameFixture {
  protected:
    PopResult& result() { return *static_cast<InGame&>(*game().inGame()).popResult(); }

    FinalTally tally(int playTime, bool levelUp = false) {
        FinalTally t;
        t.finalScore = 1321;
        t.score = 1000;
        t.timeBonus = 61;
        t.comboBonus = 140;
        t.levelBonus = 120;
        t.maxCombo = 7;
        t.playTime = playTime;
        t.gold = 150;
        t.exp = 12;
        t.levelUp = levelUp;
        t.clear = true;
        return t;
    }
};

TEST_F(PopResultTest, CountsUpThenOffersHomeAndRestart) {
    MyDataMgr::getInstance().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
    MyDataMgr::getInstance().setMySuvScore(1321);
    result().init(tally(61900));
    EXPECT_EQ(result().finalScore()->num(), 1000);
    EXPECT_EQ(result().goldNum()->num(), 150);  // earned, before what was spent in play
    EXPECT_EQ(result().bestScore()->num(), 1321);
    EXPECT_FALSE(result().newBestFlag());  // equal to the best is no new best
    advance(1.45);
    EXPECT_EQ(result().minutes()->num(), 1);
    EXPECT_EQ(result().seconds()->num(), 1);
    EXPECT_EQ(result().comboNum()->num(), 7);
    EXPECT_TRUE(result().homeBtn()->visible());
    EXPECT_FLOAT_EQ(result().homeBtn()->x(), 69);
    EXPECT_TRUE(result().restartBtn()->visible());
    advance(0.35);
    EXPECT_EQ(result().finalScore()->num(), 1321);
}

TEST_F(PopResultTest, ALevelUpHoldsTheButtons) {
    MyDataMgr::getInstance().setNowGameMode(MyDataMgr::MODE_MISSION);
    result().init(tally(5000, true));
    advance(1.45);
    EXPECT_FALSE(result().homeBtn()->visible());
    advance(2.3);
    EXPECT_TRUE(result().homeBtn()->visible());
}

TEST_F(PopResultTest, AWonQuestShowsItsRewardAndOnlyHomeOnce) {
    MyDataMgr& data = MyDataMgr::getInstance();
    data.setNowGameMode(MyDataMgr::MODE_BLOCK);
    data.setQuestClearPresent("r1");
    result().init(tally(5000));
    EXPECT_FALSE(result().label()->visible());
    advance(1.45);
    EXPECT_TRUE(result().label()->visible());
    EXPECT_EQ(result().label()->currentFrame(), 3);  // the English first-clear label
    EXPECT_FLOAT_EQ(result().homeBtn()->x(), 149);
    EXPECT_FALSE(result().restartBtn()->visible());
    EXPECT_EQ(data.questClearPresent(), "");

    result().destroy();
    result().init(tally(5000));
    advance(1.45);
    EXPECT_TRUE(result().restartBtn()->visible());
}

// A first game's new best: the mark shows beside the best it beat (0), from the opening to the
// end of the count, although the save writes the new best into the record right after the
// popup opened.
TEST_F(PopResultTest, ANewBestShowsItsMarkBesideTheOldBest) {
    MyDataMgr& data = MyDataMgr::getInstance();
    data.setNowGameMode(MyDataMgr::MODE_SURVIVAL);
    data.setMySuvScore(0);
    result().init(tally(61900));
    data.setMySuvScore(1321);  // what the save step does next
    EXPECT_TRUE(result().newBestFlag());
    EXPECT_EQ(result().bestScore()->num(), 0);
    advance(1.45);
    EXPECT_TRUE(result().newBest()->visible());
    advance(0.35);
    EXPECT_EQ(result().finalScore()->num(), 1321);
    EXPECT_EQ(result().bestScore()->num(), 0);
}

}  // namespace
}  // namespace tolka

#include "game/screens/InGame.h"

#include <gtest/gtest.h>

#include <set>

#include "game/manager/CharMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/BlockLayer.h"
#include "game/objects/BlockObj.h"
#include "game/objects/GameCharSlot.h"
#include "game/objects/PlaySigns.h"
#include "game/objects/PopupLayer.h"
#include "game/objects/WebObj.h"
#include "game/screens/InMap.h"
#include "game/ui/GamePop.h"
#include "game/ui/PopContinue.h"
#include "game/ui/PopPause.h"
#include "game/ui/PopReady.h"
#include "game/ui/PopResult.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/system/Random.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

using Values = std::array<int, PlayConst::CELLS>;

// No move is left on this board once its empty corner is filled.
constexpr Values FROZEN_BUT_ONE = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 3, 15, 4, 5, 0};

class InGameTest : public test::GameFixture {
  protected:
    InGame& screen() { return static_cast<InGame&>(*game().inGame()); }

    // Sets up a game and runs its ready / go (1.9 s) when there is no prompt.
    void start(int mode, std::initializer_list<int> items = {}, int gold = 0, int stage = 0) {
        MyDataMgr& data = MyDataMgr::getInstance();
        data.setNowGameMode(mode);
        data.setNowGameStage(stage);
        data.setGold(gold);
        std::array<bool, 6> selected{};
        for (int i : items) selected[i] = true;
        runtime().random().seed(9);
        screen().setItemOverride(selected);
        screen().initialize();
        if (screen().prompt() < 0) advance(1.95);
    }

    // A touch that begins (and ends) on the play screen's background.
    void tap(float x, float y) {
        for (rt::TouchPhase phase : {rt::TouchPhase::Began, rt::TouchPhase::Ended}) {
            rt::Touch t;
            t.phase = phase;
            t.globalX = t.startX = x;
            t.globalY = t.startY = y;
            t.target = screen().background();
            rt::TouchEvent event(rt::TouchEvent::TOUCH, {t});
            screen().background()->dispatchEvent(event);
        }
    }

    const Board& board() { return screen().session().board(); }
    int blocks() { return PlayConst::CELLS - board().emptyCount(); }
    bool continueShown() { return game().pop("continue")->visible(); }
};

TEST_F(InGameTest, ReadyGoThenThreeBlocksAndTheClock) {
    MyDataMgr::getInstance().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
    screen().setItemOverride(std::array<bool, 6>{});
    screen().initialize();
    advance(1.85);
    EXPECT_FALSE(screen().playing());
    screen().moveAllBlock(Direction::LEFT);  // swipes before the start do nothing
    EXPECT_EQ(blocks(), 0);
    advance(0.1);
    EXPECT_TRUE(screen().playing());
    EXPECT_EQ(blocks(), 3);
    EXPECT_FALSE(board().differsFromBackup());
    advance(0.05);
    EXPECT_TRUE(screen().touchFlag());
    advance(1);
    EXPECT_NEAR(screen().session().clock().timeLeft(), 58900, 5);  // 1.1 s after the start
    EXPECT_TRUE(screen().pauseBtn()->visible());
}

TEST_F(InGameTest, MoveSpawnsAndAcceptsTheNextSwipeAfterTheGrowIn) {
    start(MyDataMgr::MODE_MISSION);
    screen().setBoard({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    screen().moveAllBlock(Direction::RIGHT);
    EXPECT_FALSE(screen().touchFlag());
    advance(0.08);  // merged, credited and one fruit spawned
    EXPECT_EQ(board().value({0, 3}), 2);
    EXPECT_EQ(screen().session().score().score(), 4);
    EXPECT_EQ(blocks(), 2);
    EXPECT_FALSE(screen().touchFlag());
    advance(0.05);
    EXPECT_TRUE(screen().touchFlag());
    // A swipe that moves nothing spawns nothing and is ready again at once.
    Values still{};
    still[3] = 2;
    screen().setBoard(still);
    screen().moveAllBlock(Direction::RIGHT);
    EXPECT_TRUE(screen().touchFlag());
    advance(0.2);
    EXPECT_EQ(blocks(), 1);
}

// Leaving during a merging slide must not cost the board its blocks: after many such restarts
// every cell still gets a block of its own.
TEST_F(InGameTest, AGameLeftDuringASlideKeepsEveryBlock) {
    for (int round = 0; round < 20; ++round) {
        start(MyDataMgr::MODE_MISSION);
        screen().setBoard({1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        screen().moveAllBlock(Direction::RIGHT);
        advance(0.02);  // the merged blocks are still on their way
    }
    start(MyDataMgr::MODE_MISSION);
    Values full{};
    full.fill(1);
    screen().setBoard(full);
    EXPECT_EQ(screen().blocks()->poolCount(), 0);
    std::set<const BlockObj*> distinct;
    for (int i = 0; i < PlayConst::CELLS; ++i)
        distinct.insert(screen().blocks()->at({i / PlayConst::SIZE, i % PlayConst::SIZE}));
    distinct.erase(nullptr);
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(PlayConst::CELLS));
}

TEST_F(InGameTest, MoveSoundsFollowWhatTheMoveDid) {
    start(MyDataMgr::MODE_MISSION);
    Values still{};
    still[3] = 2;
    screen().setBoard(still);
    takeSounds();
    screen().moveAllBlock(Direction::RIGHT);
    advance(0.2);
    EXPECT_TRUE(takeSounds().empty());  // nothing moved: no sound, no spawn
    screen().setBoard({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    screen().moveAllBlock(Direction::RIGHT);
    advance(0.2);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"s2", "s1"}));  // slide, then merge
}

TEST_F(InGameTest, AChainOfMergesStartsFeverWithTheFeverItem) {
    start(MyDataMgr::MODE_MISSION, {PlaySession::ITEM_FEVER});
    const int freeCombos = screen().popups()->freeComboPopups();
    for (int move = 1; move <= 6; ++move) {
        EXPECT_FALSE(screen().session().combo().fever()) << move;
        screen().setBoard({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        screen().moveAllBlock(Direction::LEFT);
        advance(0.3);
    }
    EXPECT_TRUE(screen().session().combo().fever());
    EXPECT_EQ(screen().session().combo().maxCombo(), 5);
    EXPECT_TRUE(screen().feverBg()->visible());
    EXPECT_TRUE(screen().charSlot(0)->feverFace()->visible());
    // Five combo popups opened; each is back in its pool 0.5 s later.
    EXPECT_EQ(screen().popups()->freeComboPopups(), freeCombos - 1);
    advance(0.5);
    EXPECT_EQ(screen().popups()->freeComboPopups(), freeCombos);
}

TEST_F(InGameTest, UndoAndPassChargeOnlyWhenTheyAct) {
    start(MyDataMgr::MODE_MISSION, {}, 500);
    const Values before = {101, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    screen().setBoard(before);
    screen().pressUndo();  // the board equals its snapshot
    EXPECT_EQ(screen().session().purse().used(), 0);
    screen().moveAllBlock(Direction::RIGHT);
    screen().pressUndo();  // during the slide: ignored
    EXPECT_EQ(screen().session().purse().used(), 0);
    advance(0.2);
    screen().pressUndo();
    EXPECT_EQ(board().value({0, 0}), 101);  // the special fruit comes back with its badge
    EXPECT_EQ(board().value({0, 1}), 1);
    EXPECT_EQ(blocks(), 2);
    EXPECT_EQ(screen().blocks()->at({0, 0})->plus(), 1);
    EXPECT_EQ(screen().session().purse().used(), 200);
    screen().pressUndo();
    EXPECT_EQ(screen().session().purse().used(), 200);

    advance(0.1);
    screen().pressPass();
    EXPECT_EQ(blocks(), 3);
    EXPECT_EQ(screen().session().purse().used(), 400);
    EXPECT_EQ(screen().undoBtn()->textureName(), "undoBtn0001");  // 100 gold left: greyed
    screen().pressPass();
    EXPECT_EQ(blocks(), 3);
}

TEST_F(InGameTest, OutOfMovesSpendsTheRemoveItemBeforeTheContinue) {
    start(MyDataMgr::MODE_BLOCK, {PlaySession::ITEM_REMOVE});
    screen().setBoard(FROZEN_BUT_ONE);
    screen().moveAllBlock(Direction::RIGHT);
    advance(0.2);
    EXPECT_FALSE(screen().playing());
    EXPECT_TRUE(screen().signs()->outOfMoves()->visible());
    advance(1.5);
    EXPECT_EQ(screen().prompt(), InGame::PROMPT_REMOVE);
    EXPECT_FALSE(continueShown());

    tap(470, 300);  // right of the board: the prompt keeps waiting
    EXPECT_EQ(screen().prompt(), InGame::PROMPT_REMOVE);
    tap(187, 324);  // cell (1, 1)
    EXPECT_EQ(blocks(), 7);
    EXPECT_GT(screen().session().score().score(), 0);
    advance(1.55);
    EXPECT_FALSE(screen().playing());  // go comes 0.7 s after the pick, the resume 0.9 s later
    advance(0.1);
    EXPECT_TRUE(screen().playing());
    EXPECT_TRUE(screen().touchFlag());

    screen().setBoard(FROZEN_BUT_ONE);
    screen().moveAllBlock(Direction::RIGHT);
    advance(1.7);
    EXPECT_EQ(screen().prompt(), -1);
    EXPECT_TRUE(continueShown());
}

TEST_F(InGameTest, TimeUpOffersTheContinueAndABoughtOneGivesTimeAndFever) {
    start(MyDataMgr::MODE_SURVIVAL, {PlaySession::ITEM_REMOVE});
    advance(57);
    EXPECT_TRUE(screen().warningBg()->visible());
    advance(3.1);
    EXPECT_FALSE(screen().playing());
    EXPECT_TRUE(screen().signs()->timeUp()->visible());
    EXPECT_FALSE(screen().warningBg()->visible());
    EXPECT_EQ(screen().session().clock().timeLeft(), 0);
    advance(1.5);
    EXPECT_TRUE(continueShown());
    EXPECT_EQ(screen().prompt(), -1);  // the Remove item waits for an out-of-moves end

    auto& offer = static_cast<PopContinue&>(*game().pop("continue"));
    offer.afterBuyItem(true);
    EXPECT_EQ(screen().prompt(), InGame::PROMPT_REMOVE);
    advance(0.5);
    tap(78, 214);
    advance(1.65);
    EXPECT_TRUE(screen().playing());
    EXPECT_TRUE(screen().session().combo().fever());
    EXPECT_TRUE(screen().session().combo().continueFever());
    EXPECT_TRUE(screen().feverBg()->visible());
    advance(0.01);
    EXPECT_NEAR(screen().session().clock().timeLeft(), 10000, 20);
}

TEST_F(InGameTest, PauseHoldsTheClockUntilResume) {
    start(MyDataMgr::MODE_SURVIVAL);
    advance(5);
    screen().pauseGame();
    screen().pauseGame();  // a second loss of focus changes nothing
    const int left = screen().session().clock().timeLeft();
    EXPECT_TRUE(screen().popPause()->visible());
    advance(10);
    EXPECT_EQ(screen().session().clock().timeLeft(), left);
    screen().resumeGame();
    EXPECT_EQ(SoundMgr::getInstance().volume(), 1);
    advance(1);
    EXPECT_NEAR(screen().session().clock().timeLeft(), left - 1000, 5);
}

TEST_F(InGameTest, APauseDuringReadyKeepsTheClockFullUntilResume) {
    MyDataMgr::getInstance().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
    screen().setItemOverride(std::array<bool, 6>{});
    screen().initialize();
    advance(0.5);
    screen().pauseGame();
    advance(5);
    EXPECT_TRUE(screen().playing());
    EXPECT_EQ(screen().session().clock().timeLeft(), 60000);
    screen().resumeGame();
    advance(2);
    EXPECT_NEAR(screen().session().clock().timeLeft(), 58000, 5);
}

TEST_F(InGameTest, FixPromptThenStartFruitPromptThenReady) {
    MyDataMgr::getInstance().setMyStage(3);
    start(MyDataMgr::MODE_SURVIVAL, {PlaySession::ITEM_FIX, PlaySession::ITEM_START_FRUIT});
    EXPECT_EQ(screen().prompt(), InGame::PROMPT_FIX);
    tap(300, 400);  // cell (2, 2)
    EXPECT_EQ(board().fixed(), (Cell{2, 2}));
    EXPECT_TRUE(screen().blocks()->fixMarker()->visible());
    EXPECT_FALSE(screen().blocks()->fixMarker()->levelClip()->visible());
    advance(1);
    EXPECT_EQ(screen().prompt(), InGame::PROMPT_START_FRUIT);
    tap(78, 214);
    EXPECT_EQ(board().value({0, 0}), 6);  // survival: the player's stage 3 + 3
    advance(1 + 1.91);
    EXPECT_TRUE(screen().playing());
    EXPECT_FALSE(screen().touchFlag());  // the first spawns are still growing in
    advance(0.05);
    EXPECT_TRUE(screen().touchFlag());
    EXPECT_EQ(blocks(), 3);  // the start fruit and two random fruits
}

TEST_F(InGameTest, MissionGoalClearsWithoutAContinue) {
    start(MyDataMgr::MODE_MISSION);
    screen().setBoard({4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    screen().moveAllBlock(Direction::LEFT);
    advance(0.1);
    EXPECT_FALSE(screen().playing());
    EXPECT_TRUE(screen().clearFlag());
    EXPECT_EQ(blocks(), 1);  // nothing spawns after the goal
    advance(2.1);
    EXPECT_FALSE(continueShown());
    EXPECT_TRUE(screen().popResult()->visible());
    // A won mission above the stage's best saves its final score and becomes the new best,
    // while the popup still shows the old one.
    const ConnectMgr& connect = ConnectMgr::getInstance();
    const nlohmann::json save = connect.envelope();
    ASSERT_EQ(save["info"]["flag"], "save");
    EXPECT_GT(save["value"]["dayscore"].get<int>(), 0);
    EXPECT_EQ(save["value"]["gold"], 20);  // pair level 4, the game's first merge
    EXPECT_EQ(save["value"]["stage"], "stage0");
    EXPECT_EQ(MyDataMgr::getInstance().getHighScore(), save["value"]["dayscore"]);
    EXPECT_TRUE(screen().popResult()->newBestFlag());
    const std::string saveId = connect.lastSaveId();
    screen().gotoHome();
    EXPECT_EQ(connect.lastSaveId(), saveId);  // leaving the result saves nothing more
}

TEST_F(InGameTest, RestartFromPauseLeavesForTheLobbyOutOfPlay) {
    start(MyDataMgr::MODE_MISSION, {}, 500);
    screen().setBoard({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    screen().moveAllBlock(Direction::DOWN);
    advance(0.2);
    screen().pressUndo();
    screen().pauseGame();
    screen().popPause()->restartBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_FALSE(screen().visible());
    EXPECT_TRUE(game().inMap()->visible());
    EXPECT_TRUE(game().popReady()->visible());  // the restart opens the pre-game popup at once
    EXPECT_FALSE(screen().playing());
    // Only the Undo's gold is charged; nothing else of the game is saved.
    const nlohmann::json save = ConnectMgr::getInstance().envelope();
    ASSERT_EQ(save["info"]["flag"], "save");
    EXPECT_EQ(save["value"]["dayscore"], 0);
    EXPECT_EQ(save["value"]["gold"], -200);
}

TEST_F(InGameTest, OneCharacterInTheSecondSlotStandsCentred) {
    CharMgr& chars = CharMgr::getInstance();
    chars.setUsedChar(0, CharMgr::SLOT_EMPTY);
    chars.setUsedChar(1, 12);
    start(MyDataMgr::MODE_SURVIVAL);
    EXPECT_TRUE(screen().charSlot(0)->visible());
    EXPECT_FLOAT_EQ(screen().charSlot(0)->x(), 239);
    EXPECT_FALSE(screen().charSlot(1)->visible());
    chars.setUsedChar(0, 0);
    start(MyDataMgr::MODE_SURVIVAL);
    EXPECT_FLOAT_EQ(screen().charSlot(0)->x(), 203);
    EXPECT_FLOAT_EQ(screen().charSlot(1)->x(), 275);
}

}  // namespace
}  // namespace tolka

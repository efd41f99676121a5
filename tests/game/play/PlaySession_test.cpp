/*
 * Runs the rules of a game through PlaySession with no screen and no real timer: the tests hand a
 * Setup to setup(), shape the board, clock or combo directly, and check what a call credits or
 * charges. Times are plain milliseconds passed in, and the clock is ticked again before credited
 * time is read. Board, undo snapshot, purse and score live in one session, so the steps inside a
 * test build on each other.
 */
#include "game/play/PlaySession.h"

#include <gtest/gtest.h>

#include "game/manager/MyDataMgr.h"
#include "rules/Characters.h"

namespace tolka {
namespace {

constexpr std::int64_t T0 = 200000;

PlaySession::Setup setupOf(int mode, int stage, std::initializer_list<int> items = {},
                           int gold = 0) {
    PlaySession::Setup s;
    s.mode = mode;
    s.stage = stage;
    for (int i : items) s.items[i] = true;
    s.gold = gold;
    return s;
}

TEST(PlaySessionTest, SetupByModeItemsAndCharacters) {
    // goal is a pair level, or -1 for a mode without one; in these rows it is the stage plus 4, so
    // stage 9 gives 13. maxTime and window are in milliseconds.
    struct Case {
        const char* what;
        PlaySession::Setup setup;
        bool timed;
        int maxTime, goal, window, feverCount;
    };
    // Characters stack with the item: 60000 plus 10000 for max time is 70000, so the two together
    // must supply the other 32000 of the expected 102000.
    PlaySession::Setup bebe = setupOf(MyDataMgr::MODE_SURVIVAL, 0, {PlaySession::ITEM_MAX_TIME});
    bebe.chars.add(0, {rules::Characters::BEBE, 2, 5, 12, 1}, true);
    bebe.chars.add(1, {rules::Characters::BEBE, 2, 5, 12, 1}, true);
    PlaySession::Setup konang = setupOf(MyDataMgr::MODE_MISSION, 3, {PlaySession::ITEM_COMBO});
    konang.chars.add(1, {rules::Characters::KONANG, 0, 1, 10, 3}, false);
    // Time quest stage 2 gets 3200 doubled twice, 12800. Stage 7 is held at 60000, yet the item
    // still lifts it to 70000, so the item must be added after that ceiling.
    const Case cases[] = {
        {"survival", setupOf(0, 0), true, 60000, -1, 1000, 10},
        {"survival with max time and fever",
         setupOf(0, 0, {PlaySession::ITEM_MAX_TIME, PlaySession::ITEM_FEVER}), true, 70000, -1,
         1000, 5},
        {"two BEBE characters", bebe, true, 102000, -1, 1000, 10},
        {"time quest stage 2", setupOf(2, 2), true, 12800, 6, 1000, 10},
        {"time quest stage 7 with max time", setupOf(2, 7, {PlaySession::ITEM_MAX_TIME}), true,
         70000, 11, 1000, 10},
        {"mission ignores max time", setupOf(1, 0, {PlaySession::ITEM_MAX_TIME}), false, 0, 4, 1000,
         10},
        {"combo time and KONANG", konang, false, 0, 7, 1400, 10},
        {"block quest stage 9", setupOf(3, 9), false, 0, 13, 1000, 10},
    };
    for (const Case& c : cases) {
        PlaySession s;
        s.setup(c.setup);
        EXPECT_EQ(s.clock().timed(), c.timed) << c.what;
        EXPECT_EQ(s.clock().maxTime(), c.maxTime) << c.what;
        EXPECT_EQ(s.goal(), c.goal) << c.what;
        EXPECT_EQ(s.combo().window(), c.window) << c.what;
        EXPECT_EQ(s.combo().feverCount(), c.feverCount) << c.what;
    }
}

TEST(PlaySessionTest, StartSpawns) {
    rt::Random random(3);
    PlaySession s;
    std::array<Cell, 3> cells;
    s.setup(setupOf(MyDataMgr::MODE_BLOCK, 0));
    // The dark block comes last, hence cells[2]. The snapshot already holds all three blocks, so
    // an undo before the first move has nothing to take back.
    ASSERT_EQ(s.startSpawn(random, false, cells), 3);
    EXPECT_EQ(s.board().value(cells[2]), PlayConst::DARK_BLOCK);
    EXPECT_EQ(s.board().emptyCount(), 13);
    EXPECT_FALSE(s.board().differsFromBackup());

    s.setup(setupOf(MyDataMgr::MODE_SURVIVAL, 0));
    EXPECT_EQ(s.board().emptyCount(), 16);  // a new game clears the board
    s.board().set({1, 1}, 4);               // the start fruit
    // The start fruit replaces one spawn, so the game still begins with three blocks; only the
    // first two entries of cells belong to this result.
    ASSERT_EQ(s.startSpawn(random, true, cells), 2);
    EXPECT_EQ(s.board().emptyCount(), 13);
    for (int i = 0; i < 2; ++i) EXPECT_LE(s.board().level(cells[i]), 2);
}

TEST(PlaySessionTest, MergeCreditsWithFeverGoalAndBonus) {
    PlaySession s;
    s.setup(setupOf(MyDataMgr::MODE_TIMEATTACK, 0));
    s.clock().start(T0);
    s.clock().tick(T0 + 3000);  // 200 ms left
    s.combo().startFever(T0, true);
    // Level 1 is worth 40 ms and 4 points, and fever doubles both.
    const auto fever = s.creditMerge({{0, 0}, 1, 0}, T0 + 3000);
    EXPECT_EQ(fever.timeCredit, 80);
    EXPECT_EQ(fever.score, 8);
    EXPECT_FALSE(fever.goal);
    s.clock().tick(T0 + 3000);
    EXPECT_EQ(s.clock().timeLeft(), 280);

    // A special fruit of kind 5 (clock + 1000) reaching the goal pair level 4.
    const auto goal = s.creditMerge({{0, 0}, 504, 0}, T0 + 3000);
    EXPECT_TRUE(goal.goal);
    s.clock().tick(T0 + 3000);
    // Level 4 gives 320 ms, doubled by fever to 640; the bonus of 1000 is not doubled.
    EXPECT_EQ(s.clock().timeLeft(), 280 + 640 + 1000);
    EXPECT_EQ(s.score().gold(), 5 + 20);
    EXPECT_EQ(s.score().exp(), 4);

    // Without a clock no time is credited, but the score still counts.
    PlaySession mission;
    mission.setup(setupOf(MyDataMgr::MODE_MISSION, 0));
    // 1003 is kind 10 on level 3: 16 points for the level plus a flat 100.
    const auto untimed = mission.creditMerge({{0, 0}, 1003, 0}, T0);
    EXPECT_EQ(untimed.timeCredit, 0);
    EXPECT_EQ(mission.score().score(), 16 + 100);
}

TEST(PlaySessionTest, SurvivalNeverClears) {
    PlaySession s;
    s.setup(setupOf(MyDataMgr::MODE_SURVIVAL, 0));
    for (int pair = 1; pair <= 13; ++pair) EXPECT_FALSE(s.creditMerge({{0, 0}, pair, 0}, T0).goal);
}

TEST(PlaySessionTest, UndoCostsOnlyWhenItActs) {
    PlaySession s;
    s.setup(setupOf(MyDataMgr::MODE_SURVIVAL, 0, {}, 450));
    // Both blocks are level 1, so a move merges them into a 2; undo has to bring back the two
    // blocks and the special kind in the hundreds.
    s.board().set({0, 0}, 301);
    s.board().set({0, 3}, 1);
    s.board().backup();
    EXPECT_FALSE(s.undo());  // no difference: nothing charged
    EXPECT_EQ(s.purse().used(), 0);
    s.board().move(Direction::LEFT);
    EXPECT_TRUE(s.undo());
    EXPECT_EQ(s.board().value({0, 0}), 301);
    EXPECT_EQ(s.board().value({0, 3}), 1);
    EXPECT_EQ(s.purse().used(), 200);
    EXPECT_FALSE(s.undo());  // a second undo changes and costs nothing
    EXPECT_EQ(s.purse().used(), 200);
    s.board().move(Direction::RIGHT);
    EXPECT_TRUE(s.undo());
    s.board().move(Direction::RIGHT);
    // The board does differ here, so the price of 200 is what stops the undo, and the merged 2
    // stays.
    EXPECT_FALSE(s.undo());  // 50 gold left
    EXPECT_EQ(s.purse().used(), 400);
    EXPECT_EQ(s.board().value({0, 3}), 2);
}

TEST(PlaySessionTest, PassOnAFullBoardOrWithoutGoldChargesNothing) {
    rt::Random random(11);
    PlaySession s;
    s.setup(setupOf(MyDataMgr::MODE_SURVIVAL, 0, {}, 400));
    const Cell cell = s.pass(random);
    ASSERT_TRUE(cell.valid());
    EXPECT_EQ(s.purse().used(), 200);
    EXPECT_FALSE(s.board().differsFromBackup());  // the snapshot follows the pass
    // The 200 gold left would pay for an undo, so the matching snapshot is what refuses it: a pass
    // cannot be taken back.
    EXPECT_FALSE(s.undo());

    // The purse can still afford a pass, so the full board alone must refuse this one.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) s.board().set({r, c}, (r + c) % 2 + 1);
    EXPECT_FALSE(s.pass(random).valid());
    EXPECT_EQ(s.purse().used(), 200);

    PlaySession poor;
    poor.setup(setupOf(MyDataMgr::MODE_SURVIVAL, 0, {}, 199));
    EXPECT_FALSE(poor.pass(random).valid());
    EXPECT_EQ(poor.board().emptyCount(), 16);
}

TEST(PlaySessionTest, RemoveCreditsScoreAndTimeButNoGold) {
    PlaySession s;
    s.setup(setupOf(MyDataMgr::MODE_SURVIVAL, 0));
    s.clock().start(T0);
    // Ending the clock holds 30000 ms; the second that passes before the resume is not charged.
    s.clock().end(T0 + 30000);  // out of moves
    s.board().set({0, 0}, 2);
    s.board().set({0, 1}, 103);
    s.board().set({1, 1}, PlayConst::DARK_BLOCK);
    const RemoveResult& r = s.remove({0, 0}, T0 + 31000);
    // The dark block adds nothing to the count, score or time.
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(s.score().score(), 8 + 16);
    // Kind 1 on the 103 stands for 10 gold in the credit table, but a removal pays none.
    EXPECT_EQ(s.score().gold(), 0);
    s.clock().resume(T0 + 31000);
    s.clock().tick(T0 + 31000);
    EXPECT_EQ(s.clock().timeLeft(), 30000 + 80 + 160);
}

}  // namespace
}  // namespace tolka

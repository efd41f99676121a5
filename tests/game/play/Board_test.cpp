#include "game/play/Board.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tolka {
namespace {

using Line = std::array<int, 4>;  // from the far end to the leading edge

// The cell of line position p (0 = far end) of line 1 for each direction.
Cell lineCell(Direction d, int p) {
    switch (d) {
        case Direction::RIGHT:
            return {1, p};
        case Direction::LEFT:
            return {1, 3 - p};
        case Direction::DOWN:
            return {p, 1};
        case Direction::UP:
            break;
    }
    return {3 - p, 1};
}

void putLine(Board& board, Direction d, const Line& line) {
    for (int p = 0; p < 4; ++p) board.set(lineCell(d, p), line[p]);
}

Line readLine(const Board& board, Direction d) {
    Line line{};
    for (int p = 0; p < 4; ++p) line[p] = board.value(lineCell(d, p));
    return line;
}

std::string show(const Line& line) {
    std::string s;
    for (int v : line) s += (v == 0 ? std::string("-") : std::to_string(v)) + " ";
    return s;
}

struct LineCase {
    Line before;
    Line after;
    int merges;
};

// Every direction treats a line the same way, seen from its leading edge.
TEST(BoardTest, LineMovesInEveryDirection) {
    const LineCase cases[] = {
        {{1, 1, 1, 1}, {0, 1, 1, 2}, 1},  // one merge per line and move
        {{0, 1, 1, 2}, {0, 0, 2, 2}, 1},
        {{2, 1, 1, 0}, {0, 0, 2, 2}, 1},
        {{1, 1, 2, 2}, {0, 1, 1, 3}, 1},
        {{1, 0, 1, 1}, {0, 0, 1, 2}, 1},  // the far block slides up against the merged one
        {{3, 3, 3, 0}, {0, 0, 3, 4}, 1},
        {{1, 2, 3, 4}, {1, 2, 3, 4}, 0},
        {{0, 0, 0, 1}, {0, 0, 0, 1}, 0},
        {{1, 0, 0, 0}, {0, 0, 0, 1}, 0},
        {{2, 0, 2, 0}, {0, 0, 0, 3}, 1},
        {{13, 13, 0, 0}, {0, 0, 0, 14}, 1},   // the highest pair that still merges
        {{14, 14, 0, 0}, {0, 0, 14, 14}, 0},  // the credit tables end at 13: no level 15 fruit
        {{15, 0, 1, 1}, {0, 0, 15, 2}, 1},
        {{1, 15, 0, 1}, {0, 1, 15, 1}, 0},
        {{101, 1, 0, 0}, {0, 0, 0, 2}, 1},  // bonus kinds do not matter for a merge
    };
    for (Direction d : {Direction::LEFT, Direction::RIGHT, Direction::UP, Direction::DOWN}) {
        for (const LineCase& c : cases) {
            Board board;
            putLine(board, d, c.before);
            const MoveResult& r = board.move(d);
            EXPECT_EQ(show(readLine(board, d)), show(c.after))
                << "from " << show(c.before) << "direction " << static_cast<int>(d);
            EXPECT_EQ(r.mergeCount, c.merges) << show(c.before);
            EXPECT_EQ(r.moved, c.before != c.after) << show(c.before);
        }
    }
}

TEST(BoardTest, MergeReportsAbsorbedBlockMoverBonusAndOrder) {
    Board board;
    board.set({0, 0}, 305);  // bonus kind 3, level 5
    board.set({0, 1}, 1205);
    board.set({2, 2}, 2);
    board.set({2, 3}, 702);
    const MoveResult& r = board.move(Direction::RIGHT);
    ASSERT_EQ(r.mergeCount, 2);
    EXPECT_EQ(r.merges[0].cell, (Cell{0, 3}));
    EXPECT_EQ(r.merges[0].absorbedValue, 1205);
    EXPECT_EQ(r.merges[0].moverPlus, 3);
    EXPECT_EQ(r.merges[1].cell, (Cell{2, 3}));
    EXPECT_EQ(r.merges[1].absorbedValue, 702);
    EXPECT_EQ(r.merges[1].moverPlus, 0);
    EXPECT_EQ(r.lastMerge, (Cell{2, 3}));
    // The merged block takes the next level; its bonus is paid by the screen.
    EXPECT_EQ(board.value({0, 3}), 6);
    EXPECT_EQ(board.value({2, 3}), 3);
    EXPECT_EQ(r.slides[0].from, (Cell{0, 1}));
    EXPECT_EQ(r.slides[0].to, (Cell{0, 3}));
    EXPECT_FALSE(r.slides[0].merged);
    EXPECT_TRUE(r.slides[1].merged);
}

TEST(BoardTest, FixedCell) {
    struct Case {
        const char* what;
        Line before;
        int fixedAt;  // line position
        Line after;
        bool fixedChanged;
    };
    const Case cases[] = {
        {"stops in an empty fixed cell", {1, 0, 0, 0}, 1, {0, 1, 0, 0}, true},
        {"another level stops next to it", {2, 0, 1, 0}, 2, {0, 2, 1, 0}, false},
        {"the same level merges into it", {1, 0, 1, 0}, 2, {0, 0, 2, 0}, true},
        {"the fixed block never moves", {0, 3, 0, 0}, 1, {0, 3, 0, 0}, false},
        {"blocks behind it still close up", {1, 0, 2, 0}, 0, {1, 0, 0, 2}, false},
    };
    for (const Case& c : cases) {
        Board board;
        putLine(board, Direction::RIGHT, c.before);
        board.setFixed(lineCell(Direction::RIGHT, c.fixedAt));
        const MoveResult& r = board.move(Direction::RIGHT);
        EXPECT_EQ(show(readLine(board, Direction::RIGHT)), show(c.after)) << c.what;
        EXPECT_EQ(r.fixedChanged, c.fixedChanged) << c.what;
    }
    // After a merge into the fixed cell the merged block stays put on the next move.
    Board board;
    putLine(board, Direction::RIGHT, {1, 0, 1, 0});
    board.setFixed(lineCell(Direction::RIGHT, 2));
    board.move(Direction::RIGHT);
    board.move(Direction::RIGHT);
    EXPECT_EQ(show(readLine(board, Direction::RIGHT)), show({0, 0, 2, 0}));
}

TEST(BoardTest, SnapshotUndoAndNoOpSwipe) {
    Board board;
    board.set({0, 0}, 1);
    board.set({0, 1}, 401);
    board.set({3, 3}, 1103);
    board.backup();
    EXPECT_FALSE(board.differsFromBackup());
    EXPECT_EQ(board.backupValue({1, 1}), -1);

    board.move(Direction::LEFT);  // merges the two fruits, the special one absorbed
    EXPECT_EQ(board.backupValue({0, 1}), 401);
    EXPECT_TRUE(board.differsFromBackup());
    board.restoreBackup();
    EXPECT_EQ(board.value({0, 0}), 1);
    EXPECT_EQ(board.value({0, 1}), 401);
    EXPECT_EQ(board.value({3, 3}), 1103);
    EXPECT_FALSE(board.differsFromBackup());  // a second undo finds nothing to do

    // A swipe that moves nothing still takes the snapshot.
    Board still;
    still.set({0, 0}, 1);
    still.backup();
    still.set({0, 2}, 2);  // a spawn after the snapshot
    const MoveResult& r = still.move(Direction::UP);
    EXPECT_FALSE(r.moved);
    EXPECT_FALSE(still.differsFromBackup());
    // An empty cell whose snapshot holds a block differs too.
    still.set({0, 2}, 0);
    EXPECT_TRUE(still.differsFromBackup());
}

TEST(BoardTest, CanMove) {
    auto full = [](Board& b) {
        int v = 1;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) b.set({r, c}, (r % 2 == 0) ? v++ : 20 - v++);
    };
    Board board;
    EXPECT_TRUE(board.canMove());
    full(board);
    // Rows 1 2 3 4 / 15 14 13 12 / 9 10 11 12 / 7 6 5 4: the 12s of rows 1 and 2 touch.
    EXPECT_TRUE(board.canMove());
    board.set({2, 3}, 8);
    EXPECT_FALSE(board.canMove());
    board.set({3, 0}, 109);  // bonus kinds are ignored: 9 above, 109 below
    EXPECT_TRUE(board.canMove());
    board.set({3, 0}, 7);
    board.set({0, 0}, 0);
    EXPECT_TRUE(board.canMove());  // an empty cell
    // Two level-14 fruits side by side cannot merge, so they do not count as a move.
    Board high;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) high.set({r, c}, (r + c) % 2 == 0 ? 1 : 2);
    high.set({0, 0}, 14);
    high.set({0, 1}, 14);
    EXPECT_FALSE(high.canMove());
}

TEST(BoardTest, SpawnFillsOnlyEmptyCellsAndStopsWhenFull) {
    rt::Random random(7);
    Board board;
    BonusOdds none;
    int ones = 0;
    for (int i = 0; i < 16; ++i) {
        const Cell cell = board.spawn(random, none);
        ASSERT_TRUE(cell.valid());
        const int v = board.value(cell);
        EXPECT_TRUE(v == 1 || v == 2) << v;
        ones += v == 1;
        EXPECT_EQ(board.emptyCount(), 15 - i);
    }
    EXPECT_GT(ones, 8);
    EXPECT_FALSE(board.spawn(random, none).valid());

    // Nine spawns in ten are the first fruit: over many draws the share stays close to that.
    int draws = 0;
    ones = 0;
    for (int game = 0; game < 500; ++game) {
        Board fresh;
        for (int i = 0; i < 16; ++i, ++draws) ones += fresh.value(fresh.spawn(random, none)) == 1;
    }
    EXPECT_NEAR(static_cast<double>(ones) / draws, 0.9, 0.02);

    Board dark;
    const Cell cell = dark.spawn(random, none, 15);
    EXPECT_EQ(dark.value(cell), 15);
}

TEST(BoardTest, BonusOddsTrySlotZeroFirst) {
    rt::Random random(1);
    BonusOdds odds;
    odds.probability = {1.0, 1.0};
    odds.kind = {4, 10};
    EXPECT_EQ(odds.apply(2, random), 402);
    odds.probability = {0.0, 1.0};
    EXPECT_EQ(odds.apply(1, random), 1001);
    odds.probability = {0.0, 0.0};
    EXPECT_EQ(odds.apply(1, random), 1);
}

TEST(BoardTest, RemoveAround) {
    Board board;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) board.set({r, c}, 3);
    board.set({1, 1}, 15);
    board.set({0, 1}, 205);
    board.setFixed({0, 1});

    const RemoveResult& corner = board.removeAround({0, 0});
    ASSERT_EQ(corner.count, 3);  // four cells considered, the obstacle stays
    EXPECT_EQ(corner.taken[0].cell, (Cell{0, 0}));
    EXPECT_EQ(corner.taken[1].cell, (Cell{0, 1}));
    EXPECT_EQ(corner.taken[1].level, 5);
    EXPECT_EQ(corner.taken[2].cell, (Cell{1, 0}));
    EXPECT_TRUE(corner.fixedEmptied);
    EXPECT_EQ(board.value({1, 1}), 15);
    EXPECT_EQ(board.emptyCount(), 3);
    EXPECT_FALSE(board.differsFromBackup());  // the snapshot follows the removal

    const RemoveResult& middle = board.removeAround({2, 2});
    EXPECT_EQ(middle.count, 8);  // (1, 1) is the obstacle
    EXPECT_FALSE(middle.fixedEmptied);
    EXPECT_EQ(middle.taken[0].cell, (Cell{1, 2}));  // up-left of (2, 2) is the obstacle
    EXPECT_EQ(middle.taken[7].cell, (Cell{3, 3}));
}

TEST(BoardTest, CellAtStagePoint) {
    struct Case {
        float x, y;
        Cell cell;
    };
    const Case cases[] = {
        {78, 214, {0, 0}},
        {23.5f, 159, {0, 0}},
        {0, 0, {0, 0}},  // left of and above the board count as column and row 0
        {23.5f + 109, 159 + 110, {1, 1}},
        {23.5f + 108.9f, 159 + 109.9f, {0, 0}},
        {405, 544, {3, 3}},
        {23.5f + 436, 300, {}},  // right of the board
        {200, 159 + 440, {}},    // below the board
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Board::cellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace tolka

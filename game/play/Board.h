#pragma once

#include <array>
#include <vector>

#include "game/play/BonusOdds.h"
#include "game/play/Cell.h"
#include "game/play/MoveResult.h"
#include "game/play/PlayConst.h"
#include "runtime/system/Random.h"

namespace tolka {

// The 4 x 4 grid of stored values (100 x bonus kind + level, 0 for empty) with its fixed cell and
// its one-step snapshot. Pure grid arithmetic: the play screen animates what it reports.
class Board {
  public:
    Board();

    // Empties every cell and the snapshot; no fixed cell.
    void clear();

    int value(Cell cell) const { return _cells[index(cell)]; }
    int level(Cell cell) const { return value(cell) % 100; }
    int plus(Cell cell) const { return value(cell) / 100; }
    bool isEmpty(Cell cell) const { return value(cell) == 0; }
    void set(Cell cell, int value) { _cells[index(cell)] = value; }

    Cell fixed() const { return _fixed; }
    void setFixed(Cell cell) { _fixed = cell; }
    bool isFixed(Cell cell) const { return cell == _fixed; }

    // Slides every block toward the direction; takes the snapshot first.
    const MoveResult& move(Direction direction);
    // What the last move did.
    const MoveResult& lastMove() const { return _move; }
    // Whether any move can change the board.
    bool canMove() const;
    // Whether blocks of these two levels merge.
    static bool canMerge(int levelA, int levelB);

    void backup();
    // The snapshot of a cell, -1 for empty.
    int backupValue(Cell cell) const { return _backup[index(cell)]; }
    bool differsFromBackup() const;
    void restoreBackup();

    int emptyCount() const;
    // A random empty cell (the row-major list shuffled), or no cell on a full board.
    Cell pickEmptyCell(rt::Random& random);
    // Places a random fruit (level 1 or 2, maybe special) or, with a level, that block without
    // chance. Returns the cell, or no cell on a full board.
    Cell spawn(rt::Random& random, const BonusOdds& odds, int level = -1);

    // Takes every fruit of the 3 x 3 square around the centre (never the obstacle block), then
    // takes the snapshot.
    const RemoveResult& removeAround(Cell centre);

    // The cell under a stage point for the item prompts, or no cell right of or below the board.
    static Cell cellAt(float x, float y);

  private:
    static int index(Cell cell) { return cell.row * PlayConst::SIZE + cell.col; }
    static Cell lineCell(Direction direction, int line, int fromEdge);

    std::array<int, PlayConst::CELLS> _cells{};
    std::array<int, PlayConst::CELLS> _backup{};
    Cell _fixed;
    MoveResult _move;
    RemoveResult _remove;
    std::vector<Cell> _emptyList;  // reused so that spawning never allocates
};

}  // namespace tolka

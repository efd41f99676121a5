/*
 * Holds the grid as packed integers and works out slides, merges, spawns and removals on it, with
 * no drawing. move() and removeAround() return references to stored results, which the next call
 * of the same method overwrites. The snapshot is taken before a move but after a removal, so
 * restoring it can undo a move and not a removal. The fixed cell holds its block in place and
 * stops blocks that slide onto it while it is empty.
 */
#include "game/play/Board.h"

#include "game/util/ZadUtil.h"

namespace tolka {

Board::Board() {
    _emptyList.reserve(PlayConst::CELLS);
    clear();
}

void Board::clear() {
    _cells.fill(0);
    // The snapshot marks empty as -1 where the grid uses 0; the comparing and restoring code
    // converts between them.
    _backup.fill(-1);
    _fixed = Cell{};
}

Cell Board::lineCell(Direction direction, int line, int fromEdge) {
    const int last = PlayConst::SIZE - 1;
    switch (direction) {
        case Direction::DOWN:
            return Cell{last - fromEdge, line};
        case Direction::UP:
            return Cell{fromEdge, line};
        case Direction::RIGHT:
            return Cell{line, last - fromEdge};
        case Direction::LEFT:
            break;
    }
    return Cell{line, fromEdge};
}

// Two empty cells also have equal levels, so callers check for emptiness first.
bool Board::canMerge(int levelA, int levelB) {
    // The credit tables end at pair level 13 and 15 is the obstacle, so 14s and 15s stay apart.
    return levelA == levelB && levelA <= PlayConst::MAX_MERGE_LEVEL;
}

const MoveResult& Board::move(Direction direction) {
    // Taken even when nothing turns out to move.
    backup();
    _move = MoveResult{};
    for (int line = 0; line < PlayConst::SIZE; ++line) {
        // One merge per line and move: levels 1 1 2 2 become 2 2 2 and a gap, because the first
        // merge bars the second.
        bool lineMerged = false;
        // Blocks nearest the edge go first, so those behind them see the cells already vacated.
        for (int p = 1; p < PlayConst::SIZE; ++p) {
            const Cell from = lineCell(direction, line, p);
            // A block on the fixed cell stays put, though another may still merge into it.
            if (isEmpty(from) || isFixed(from)) continue;
            const int moverLevel = level(from);
            int steps = 0;
            bool merged = false;
            for (int q = p - 1; q >= 0; --q) {
                const Cell ahead = lineCell(direction, line, q);
                if (isEmpty(ahead)) {
                    ++steps;
                    // The empty fixed cell catches the mover, which goes no further even if the
                    // way is clear.
                    if (isFixed(ahead)) break;
                    continue;
                }
                if (!lineMerged && canMerge(level(ahead), moverLevel)) {
                    ++steps;
                    lineMerged = merged = true;
                }
                break;
            }
            if (steps == 0) continue;
            const Cell to = lineCell(direction, line, p - steps);
            int moved = value(from);
            // Recorded before the cells are written, as value(to) must still be the old block. The
            // result is a bare level: 203 moving onto 3 leaves 4.
            if (merged) {
                // The mover's bonus is paid by the screen when its new picture shows.
                _move.merges[_move.mergeCount++] = {to, value(to), plus(from)};
                _move.lastMerge = to;
                moved = moverLevel + 1;
            }
            set(to, moved);
            set(from, 0);
            _move.slides[_move.slideCount++] = {from, to, merged};
            _move.moved = true;
            if (isFixed(to)) _move.fixedChanged = true;
        }
    }
    return _move;
}

bool Board::canMove() const {
    for (int r = 0; r < PlayConst::SIZE; ++r) {
        for (int c = 0; c < PlayConst::SIZE; ++c) {
            const Cell cell{r, c};
            // Past this line the cell is occupied. Looking right and down is enough, since each
            // adjacent pair is met from its left or upper cell.
            if (isEmpty(cell)) return true;
            // An empty neighbour has level 0 and so never matches an occupied cell.
            if (c + 1 < PlayConst::SIZE && canMerge(level(cell), level(Cell{r, c + 1})))
                return true;
            if (r + 1 < PlayConst::SIZE && canMerge(level(cell), level(Cell{r + 1, c})))
                return true;
        }
    }
    return false;
}

void Board::backup() {
    for (int i = 0; i < PlayConst::CELLS; ++i) _backup[i] = _cells[i] == 0 ? -1 : _cells[i];
}

bool Board::differsFromBackup() const {
    for (int i = 0; i < PlayConst::CELLS; ++i) {
        if ((_cells[i] == 0 ? -1 : _cells[i]) != _backup[i]) return true;
    }
    return false;
}

// Restores the cell values alone; the fixed cell and the last results stay as they are.
void Board::restoreBackup() {
    for (int i = 0; i < PlayConst::CELLS; ++i) _cells[i] = _backup[i] < 0 ? 0 : _backup[i];
}

int Board::emptyCount() const {
    int count = 0;
    for (int v : _cells) count += v == 0 ? 1 : 0;
    return count;
}

Cell Board::pickEmptyCell(rt::Random& random) {
    _emptyList.clear();
    for (int r = 0; r < PlayConst::SIZE; ++r) {
        for (int c = 0; c < PlayConst::SIZE; ++c) {
            if (isEmpty(Cell{r, c})) _emptyList.push_back(Cell{r, c});
        }
    }
    if (_emptyList.empty()) return Cell{};
    ZadUtil::shuffle(_emptyList, random);
    return _emptyList.front();
}

Cell Board::spawn(rt::Random& random, const BonusOdds& odds, int level) {
    const Cell cell = pickEmptyCell(random);
    if (!cell.valid()) return cell;
    // A negative level asks for chance: nine in ten are level 1, the rest level 2. If the odds
    // then grant kind 4, a 1 is stored as 401.
    if (level < 0) {
        const int fruit = random.next() < 0.9 ? 1 : 2;
        set(cell, odds.apply(fruit, random));
    } else {
        set(cell, level);
    }
    return cell;
}

// The centre must be a real cell: (-1, -1) would still reach cell (0, 0). Neighbours off the board
// are skipped, so a corner covers four cells.
const RemoveResult& Board::removeAround(Cell centre) {
    _remove = RemoveResult{};
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const Cell cell{centre.row + dr, centre.col + dc};
            if (!cell.valid() || isEmpty(cell) || level(cell) == PlayConst::DARK_BLOCK) continue;
            _remove.taken[_remove.count++] = {cell, level(cell)};
            set(cell, 0);
            if (isFixed(cell)) _remove.fixedEmptied = true;
        }
    }
    // Makes the thinned board the new reference, so differsFromBackup() is false right after.
    backup();
    return _remove;
}

// Shifts the point so that 0 is half a block spacing before the first block position, then takes
// the first boundary beyond it. Points left of or above the board fall into column or row 0.
Cell Board::cellAt(float x, float y) {
    const float px = x - (PlayConst::BLOCK_SX - PlayConst::BLOCK_DX / 2);
    const float py = y - (PlayConst::BLOCK_SY - PlayConst::BLOCK_DY / 2);
    Cell cell;
    for (int k = 1; k <= PlayConst::SIZE && cell.col < 0; ++k) {
        if (px < PlayConst::BLOCK_DX * k) cell.col = k - 1;
    }
    for (int k = 1; k <= PlayConst::SIZE && cell.row < 0; ++k) {
        if (py < PlayConst::BLOCK_DY * k) cell.row = k - 1;
    }
    return cell.col < 0 || cell.row < 0 ? Cell{} : cell;
}

}  // namespace tolka

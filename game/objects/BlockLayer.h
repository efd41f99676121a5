#pragma once

#include <array>
#include <functional>

#include "game/play/Board.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
}

namespace tolka {

class BlockObj;
class WebObj;

// What the board shows: the 16 blocks (made once and recycled through a pool), the merge
// flashes, the removal animation and the fix marker. It animates what the board reports.
class BlockLayer : public rt::Sprite {
  public:
    static constexpr int FLASH_COUNT = 8;

    // `onPlus` applies a bonus kind when a merged block shows its new picture.
    explicit BlockLayer(std::function<void(int)> onPlus);

    // Every block back in the pool; no fix marker.
    void clear();
    // Shows a new block of a stored value in a cell.
    BlockObj* makeBlock(Cell cell, int value);
    // Slides the blocks of a move; the absorbed ones wait for absorb().
    void applyMove(const MoveResult& move);
    // The i-th absorbed block of the last move: a flash, then back to the pool.
    void absorb(int i, Cell cell);
    // Shows the board anew (after an Undo).
    void restore(const Board& board);
    // Flies the removed fruits into the picked cell.
    void remove(const RemoveResult& removed, Cell centre);
    // The fix marker shows the level in the fixed cell (none when empty); hidden without one.
    void refreshFix(const Board& board);
    // The fix marker lands on a freshly fixed cell.
    void landFix(Cell cell);

    BlockObj* at(Cell cell) const { return _dataArr[index(cell)]; }
    int poolCount() const { return _poolCount; }
    WebObj* fixMarker() const { return _fix; }
    rt::MovieClip* removal() const { return _dondon; }

  private:
    static int index(Cell cell) { return cell.row * PlayConst::SIZE + cell.col; }
    BlockObj* take();
    void giveBack(BlockObj* block);

    std::array<BlockObj*, PlayConst::CELLS> _dataArr{};
    std::array<BlockObj*, PlayConst::CELLS> _pool{};  // a ring: taken at the front
    int _poolHead = 0;
    int _poolCount = 0;
    std::array<BlockObj*, PlayConst::SIZE> _merged{};
    std::array<rt::MovieClip*, FLASH_COUNT> _flashes{};
    int _nextFlash = 0;
    rt::MovieClip* _dondon = nullptr;
    WebObj* _fix = nullptr;
};

}  // namespace tolka

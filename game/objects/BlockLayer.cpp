/*
 * Keeps the block sprites in step with the board and plays the effects of moves, removals and
 * undos. A block pointer passes between the pool ring, the grid array and the list of absorbed
 * blocks, while the sprite itself stays a child of the layer. makeBlock() moves a block from pool
 * to grid; applyMove() shifts blocks within the grid and sets merge targets aside. absorb() must
 * then run for each merge before the next applyMove(), which fills that list from its start again.
 */
#include "game/objects/BlockLayer.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/objects/BlockObj.h"
#include "game/objects/WebObj.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {
constexpr float FLASH_FPS = 30;
constexpr float DONDON_FPS = 24;

rt::MovieClip* makeEffect(rt::Sprite& parent, const char* frames, float fps) {
    auto* clip = parent.add<rt::MovieClip>(Main::runtime().scheduler(),
                                           Assets::getAtlas().frames(frames), fps);
    clip->setPivot(clip->width() / 2, clip->height() / 2);
    clip->setLoop(false);
    clip->setTouchable(false);
    clip->setVisible(false);
    clip->addEventListener(rt::Event::COMPLETE, [clip](rt::Event&) { clip->setVisible(false); });
    return clip;
}
}  // namespace

BlockLayer::BlockLayer(std::function<void(int)> onPlus) {
    setTouchable(false);
    for (int i = 0; i < PlayConst::CELLS; ++i) giveBack(add<BlockObj>(onPlus));
    for (auto& flash : _flashes) flash = makeEffect(*this, "combineEffS"_game1, FLASH_FPS);
    _fix = add<WebObj>();
    _fix->setVisible(false);
    _dondon = makeEffect(*this, "dondon"_game1, DONDON_FPS);
}

BlockObj* BlockLayer::take() {
    BlockObj* block = _pool[_poolHead];
    _poolHead = (_poolHead + 1) % PlayConst::CELLS;
    --_poolCount;
    return block;
}

void BlockLayer::giveBack(BlockObj* block) {
    // The free slot lies _poolCount places past the head: with 16 cells, a head of 14 and 3
    // blocks, it is (14 + 3) % 16 = 1.
    _pool[(_poolHead + _poolCount) % PlayConst::CELLS] = block;
    ++_poolCount;
}

void BlockLayer::clear() {
    for (auto& block : _dataArr) {
        if (!block) continue;
        block->destroy();
        giveBack(block);
        block = nullptr;
    }
    // A game left during a slide never absorbs the blocks its merges took off the grid.
    for (auto& block : _merged) {
        if (!block) continue;
        block->destroy();
        giveBack(block);
        block = nullptr;
    }
    for (rt::MovieClip* flash : _flashes) flash->setVisible(false);
    _dondon->stop();
    _dondon->setVisible(false);
    _fix->init();
    _fix->setVisible(false);
}

BlockObj* BlockLayer::makeBlock(Cell cell, int value) {
    BlockObj* block = take();
    block->init(value);
    block->di = cell.row;
    block->dj = cell.col;
    block->appear(PlayConst::cellX(cell.col), PlayConst::cellY(cell.row));
    _dataArr[index(cell)] = block;
    return block;
}

void BlockLayer::applyMove(const MoveResult& move) {
    int merged = 0;
    for (int i = 0; i < move.slideCount; ++i) {
        const MoveResult::Slide& slide = move.slides[i];
        BlockObj* block = _dataArr[index(slide.from)];
        if (slide.merged) {
            // The block already in the target cell is the absorbed one; the sliding block takes
            // its place with the raised level. Entries count merges, not slides: if only slides 1
            // and 3 merge, they fill entries 0 and 1, and absorb() must be called with those
            // numbers.
            _merged[merged++] = _dataArr[index(slide.to)];
            block->changeNext();
        }
        _dataArr[index(slide.to)] = block;
        // Cleared after the target is written, so from and to must differ, or the block would drop
        // out of the grid.
        _dataArr[index(slide.from)] = nullptr;
        block->di = slide.to.row;
        block->dj = slide.to.col;
        block->slideTo(PlayConst::cellX(slide.to.col), PlayConst::cellY(slide.to.row));
    }
}

void BlockLayer::absorb(int i, Cell cell) {
    rt::MovieClip* flash = _flashes[_nextFlash];
    _nextFlash = (_nextFlash + 1) % FLASH_COUNT;
    flash->setPosition(PlayConst::cellX(cell.col), PlayConst::cellY(cell.row));
    flash->stop();
    flash->setVisible(true);
    flash->play();
    BlockObj*& absorbed = _merged[i];
    if (!absorbed) return;
    absorbed->destroy();
    giveBack(absorbed);
    absorbed = nullptr;
}

void BlockLayer::restore(const Board& board) {
    // The old blocks go back first, so that the pool can supply the rebuilt grid. Blocks still
    // held in _merged are left to absorb() or clear().
    for (auto& block : _dataArr) {
        if (!block) continue;
        block->destroy();
        giveBack(block);
        block = nullptr;
    }
    for (int r = 0; r < PlayConst::SIZE; ++r) {
        for (int c = 0; c < PlayConst::SIZE; ++c) {
            if (!board.isEmpty(Cell{r, c})) makeBlock(Cell{r, c}, board.value(Cell{r, c}));
        }
    }
}

void BlockLayer::remove(const RemoveResult& removed, Cell centre) {
    const float x = PlayConst::cellX(centre.col);
    const float y = PlayConst::cellY(centre.row);
    _dondon->setPosition(x, y);
    _dondon->stop();
    _dondon->setVisible(true);
    _dondon->play();
    for (int i = 0; i < removed.count; ++i) {
        BlockObj*& block = _dataArr[index(removed.taken[i].cell)];
        block->flyAway(x, y);
        // The block enters the pool while still flying. It joins the back of the ring, so the
        // blocks already free are reused first, and appear() stops the flight if its turn comes
        // early.
        giveBack(block);
        block = nullptr;
    }
}

void BlockLayer::refreshFix(const Board& board) {
    const Cell fixed = board.fixed();
    if (!fixed.valid()) {
        _fix->setVisible(false);
        return;
    }
    _fix->setPosition(PlayConst::cellX(fixed.col), PlayConst::cellY(fixed.row));
    _fix->setVisible(true);
    if (board.isEmpty(fixed)) {
        _fix->init();
    } else {
        // The marker takes the level less one: a fixed fruit of level 5 passes 4.
        _fix->setNum(board.level(fixed) - 1);
    }
}

void BlockLayer::landFix(Cell cell) {
    _fix->setPosition(PlayConst::cellX(cell.col), PlayConst::cellY(cell.row));
    _fix->land();
}

}  // namespace tolka

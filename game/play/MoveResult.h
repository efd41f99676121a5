#pragma once

#include <array>

#include "game/play/Cell.h"

namespace tolka {

// What one move did, in the order it happened, so that the screen can animate it.
struct MoveResult {
    // A block that slid; when merged, it absorbed the block that stood in `to`.
    struct Slide {
        Cell from;
        Cell to;
        bool merged = false;
    };
    // One absorption: the absorbed block's stored value and the mover's bonus kind.
    struct Merge {
        Cell cell;
        int absorbedValue = 0;
        int moverPlus = 0;
    };

    bool moved = false;
    bool fixedChanged = false;  // a block came to rest in the fixed cell
    Cell lastMerge;
    int slideCount = 0;
    int mergeCount = 0;
    std::array<Slide, PlayConst::CELLS> slides{};
    std::array<Merge, PlayConst::SIZE> merges{};  // at most one merge per line
};

// The fruits taken by one removal, in the order they were taken.
struct RemoveResult {
    struct Taken {
        Cell cell;
        int level = 0;
    };
    int count = 0;
    bool fixedEmptied = false;
    std::array<Taken, 9> taken{};
};

}  // namespace tolka

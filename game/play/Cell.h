#pragma once

#include "game/play/PlayConst.h"

namespace tolka {

// A board cell by row (top to bottom) and column (left to right); (-1, -1) is "no cell".
struct Cell {
    int row = -1;
    int col = -1;

    bool valid() const {
        return row >= 0 && row < PlayConst::SIZE && col >= 0 && col < PlayConst::SIZE;
    }
    bool operator==(const Cell&) const = default;
};

}  // namespace tolka

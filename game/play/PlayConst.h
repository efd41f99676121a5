#pragma once

namespace tolka {

// Geometry, timing and limits of the play board shared by the rules and the play screen.
struct PlayConst {
    static constexpr int SIZE = 4;  // cells per row and per column
    static constexpr int CELLS = 16;

    // Cell centres in stage points.
    static constexpr float BLOCK_SX = 78.0f;
    static constexpr float BLOCK_SY = 214.0f;
    static constexpr float BLOCK_DX = 109.0f;
    static constexpr float BLOCK_DY = 110.0f;

    static constexpr double BLOCK_MOVE_SPEED = 0.12;  // seconds: slide, and delay of a new picture
    static constexpr double BLOCK_ANI_TIME = 0.05;    // seconds: grow-in, and delay before the test

    static constexpr int DARK_BLOCK = 15;       // obstacle block of a block quest; never merges
    static constexpr int MAX_MERGE_LEVEL = 13;  // highest pair level with credits; 14s do not merge

    static constexpr int SWIPE_MAX_MS = 500;

    static float cellX(int column) { return BLOCK_SX + column * BLOCK_DX; }
    static float cellY(int row) { return BLOCK_SY + row * BLOCK_DY; }
};

// Swipe directions.
enum class Direction { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

}  // namespace tolka

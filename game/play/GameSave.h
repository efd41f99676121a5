#pragma once

namespace tolka {

// What the play screen asks the game server to store at the end of a game or when it is left:
// the day score (0 when it is no new best), the gold change and whether the level rose.
struct GameSave {
    int score = 0;
    int gold = 0;
    bool levelUp = false;
};

}  // namespace tolka

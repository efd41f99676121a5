#pragma once

namespace tolka {

// The four kinds of game. The rules tell them apart; the player record keeps which one the next
// game is played in.
struct PlayMode {
    static constexpr int SURVIVAL = 0;    // a 60 s clock, no goal, the weekly ranking
    static constexpr int MISSION = 1;     // a stage of the map with a goal, no clock
    static constexpr int TIMEATTACK = 2;  // a stage's time quest: a goal against a clock
    static constexpr int BLOCK = 3;       // a stage's block quest: a goal and an obstacle block
};

}  // namespace tolka

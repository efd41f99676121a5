#pragma once

namespace rt {
class HeadlessRunner;
}

namespace tolka {

class Game;

// Adds the play screen's commands to a headless run:
//   enter-game MODE STAGE [ITEM...]  a game of mode survival|mission|time|block (or 0..3) at a
//                                    stage with the pre-game items by number, started afresh
//   board R0 / R1 / R2 / R3          the board row by row, four stored values a row, 0 empty
//   fix R C                          the fixed cell
// and the "game" section of every dump.
void registerPlayCommands(rt::HeadlessRunner& runner, Game& game);

}  // namespace tolka

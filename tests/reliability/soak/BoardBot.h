#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/play/PlayConst.h"

namespace rt {
class HeadlessRunner;
}

namespace tolka {
class Game;
class InGame;
}  // namespace tolka

namespace tolka::proof {

// Plays games on the real play screen through the headless runner's input commands: random
// swipes, taps on the board, Undo and Pass, random pre-game items; after every move it checks
// what must always hold and keeps the first breaches it sees.
class BoardBot {
  public:
    BoardBot(rt::HeadlessRunner& runner, Game& game, uint32_t seed);

    // One game from its start to its end, or to `moves` moves. Returns the moves made.
    int playOne(int moves);

    const std::vector<std::string>& problems() const { return problems_; }
    uint64_t checks() const { return checks_; }
    uint64_t gamesEnded() const { return gamesEnded_; }

  private:
    using Values = std::array<int, PlayConst::CELLS>;

    // The play screen; made when the game's root is, a moment after start-up.
    InGame& screen() const;
    void run(const std::string& line);
    void note(const std::string& step);
    void waitSeconds(double seconds);
    Values boardValues() const;
    void tapCell(int row, int col);
    // The board as the rules hold it against the blocks on the screen; `settled`: no
    // animation is still running, so every block must be on the grid or in the pool.
    void checkBlocks(bool settled);
    void checkSnapshot(const Values& before);
    void checkScore();
    void problem(const std::string& what);

    rt::HeadlessRunner& runner_;
    Game& game_;
    std::mt19937 random_;
    int64_t lastScore_ = 0;
    int gameNumber_ = 0;
    uint64_t checks_ = 0;
    uint64_t gamesEnded_ = 0;
    std::vector<std::string> problems_;
    std::vector<std::string> recent_;  // the last steps of this game, told with a problem
};

}  // namespace tolka::proof

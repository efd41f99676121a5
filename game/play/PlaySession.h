#pragma once

#include <array>
#include <cstdint>

#include "game/play/Board.h"
#include "game/play/CharBonus.h"
#include "game/play/ComboFever.h"
#include "game/play/FinalTally.h"
#include "game/play/PlayClock.h"
#include "game/play/PlayPurse.h"
#include "game/play/ScoreKeeper.h"
#include "runtime/system/Random.h"

namespace tolka {

// The rules of one game without a screen: the board, the clock, combos and fever, the credits,
// the in-play purchases and the goal. The play screen animates what it reports.
class PlaySession {
  public:
    // Pre-game items.
    static constexpr int ITEM_FIX = 0;
    static constexpr int ITEM_REMOVE = 1;
    static constexpr int ITEM_COMBO = 2;
    static constexpr int ITEM_MAX_TIME = 3;
    static constexpr int ITEM_START_FRUIT = 4;
    static constexpr int ITEM_FEVER = 5;
    static constexpr int MAX_TIME_ITEM_MS = 10000;
    static constexpr int SURVIVAL_TIME = 60000;

    struct Setup {
        int mode = 0;
        int stage = 0;
        std::array<bool, 6> items{};
        int gold = 0;     // the player's gold after the pre-game items were charged
        CharBonus chars;  // built with timedMode(mode)
    };

    // What crediting one absorbed block did.
    struct MergeCredit {
        int timeCredit = 0;  // ms shown on a time popup; 0 in a game without a clock
        int score = 0;
        bool goal = false;
    };

    static bool timedMode(int mode);

    void setup(const Setup& setup);

    // The spawns that start a game (the start fruit, when used, is already on the board);
    // returns how many cells of `cells` were filled.
    int startSpawn(rt::Random& random, bool startFruitPlaced, std::array<Cell, 3>& cells);
    // A random fruit with the characters' special-fruit chance.
    Cell spawnFruit(rt::Random& random) { return _board.spawn(random, _chars.odds()); }

    // Credits one absorbed block after a move: time, score, gold and experience, its bonus
    // kind, and whether it reached the goal.
    MergeCredit creditMerge(const MoveResult::Merge& merge, std::int64_t now);
    // Applies a bonus kind; true when the score changed.
    bool applyPlus(int kind, std::int64_t now);
    // Time credit of a pair level, doubled in fever.
    int timeCredit(int pair) const;
    // Credits that time to the clock and returns it.
    int creditTime(int pair, std::int64_t now);
    // Removes the fruits around a cell, crediting score and time for each.
    const RemoveResult& remove(Cell centre, std::int64_t now);

    // Undo: restores the snapshot for 200 gold; false (nothing charged) when the board equals
    // the snapshot or the gold is short.
    bool undo();
    // Pass: a random fruit for 200 gold; no cell (nothing charged) when the gold is short or the
    // board is full.
    Cell pass(rt::Random& random);

    FinalTally tally(int playerLevel, bool clear) const;

    Board& board() { return _board; }
    const Board& board() const { return _board; }
    PlayClock& clock() { return _clock; }
    const PlayClock& clock() const { return _clock; }
    ComboFever& combo() { return _combo; }
    const ComboFever& combo() const { return _combo; }
    const ScoreKeeper& score() const { return _score; }
    PlayPurse& purse() { return _purse; }
    const PlayPurse& purse() const { return _purse; }
    const CharBonus& chars() const { return _chars; }
    int mode() const { return _mode; }
    int stage() const { return _stage; }
    int goal() const { return _nowMis; }
    bool item(int index) const { return _items[index]; }

  private:
    Board _board;
    PlayClock _clock;
    ComboFever _combo;
    ScoreKeeper _score;
    PlayPurse _purse;
    CharBonus _chars;
    std::array<bool, 6> _items{};
    int _mode = 0;
    int _stage = 0;
    int _nowMis = -1;  // goal pair level, -1 without a goal
};

}  // namespace tolka

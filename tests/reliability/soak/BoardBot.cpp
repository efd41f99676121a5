/*
 * Plays games with random input through the headless runner and checks after the steps that the
 * blocks on screen agree with the session's board. playOne() enters a game and makes the moves;
 * the check functions compare block layer, snapshot and score with what the board holds or held
 * before. Steps go through note() into a short history, which problem() quotes so that a failure
 * can be retraced. The seed fixes the sequence of random numbers behind modes, items, moves and
 * pauses.
 */
#include "tests/reliability/soak/BoardBot.h"

#include "game/Game.h"
#include "game/objects/BlockLayer.h"
#include "game/objects/BlockObj.h"
#include "game/screens/InGame.h"
#include "runtime/app/HeadlessRunner.h"

namespace tolka::proof {
namespace {

// Longer than a slide, the new picture's delay and a grow-in together.
constexpr double kSettleSeconds = 0.4;
// Counted in the waits that playOne() asks for, 0.1 at a time, so about 80 tries and not
// wall-clock time.
constexpr double kStartWaitSeconds = 8;
constexpr std::size_t kKeptProblems = 20;
constexpr std::size_t kRecentSteps = 6;

}  // namespace

BoardBot::BoardBot(rt::HeadlessRunner& runner, Game& game, uint32_t seed)
    : runner_(runner), game_(game), random_(seed) {}

InGame& BoardBot::screen() const {
    // The cast is unchecked: the game's inGame() must be there and be an InGame. It is looked up
    // anew on each call.
    return static_cast<InGame&>(*game_.inGame());
}

void BoardBot::problem(const std::string& what) {
    // Later problems are dropped, so a full list means at least this many.
    if (problems_.size() >= kKeptProblems) return;
    std::string steps;
    for (const auto& step : recent_) steps += step + "; ";
    problems_.push_back("game " + std::to_string(gameNumber_) + ": " + what + " (after " + steps +
                        ")");
}

void BoardBot::note(const std::string& step) {
    if (recent_.size() == kRecentSteps) recent_.erase(recent_.begin());
    recent_.push_back(step);
}

void BoardBot::run(const std::string& line) {
    // Noted before it runs, so a failing line is the last step in its own report.
    note(line);
    const std::string error = runner_.runLine(line);
    if (!error.empty()) problem("\"" + line + "\" failed: " + error);
}

void BoardBot::waitSeconds(double seconds) {
    note("wait " + std::to_string(seconds).substr(0, 4));
    runner_.wait(static_cast<rt::Millis>(seconds * 1000));
}

BoardBot::Values BoardBot::boardValues() const {
    Values values{};
    // Cells are numbered row by row: with a SIZE of 4, cell 6 is row 1, column 2.
    for (int i = 0; i < PlayConst::CELLS; ++i)
        values[i] =
            screen().session().board().value(Cell{i / PlayConst::SIZE, i % PlayConst::SIZE});
    return values;
}

void BoardBot::tapCell(int row, int col) {
    run("tap " + std::to_string(static_cast<int>(PlayConst::cellX(col))) + " " +
        std::to_string(static_cast<int>(PlayConst::cellY(row))));
}

void BoardBot::checkBlocks(bool settled) {
    ++checks_;
    const BlockLayer& layer = *screen().blocks();
    int onGrid = 0;
    for (int i = 0; i < PlayConst::CELLS; ++i) {
        const Cell cell{i / PlayConst::SIZE, i % PlayConst::SIZE};
        const BlockObj* block = layer.at(cell);
        const int value = screen().session().board().value(cell);
        if (block) ++onGrid;
        // During animations the picture may differ from the board, so only the number of blocks is
        // checked then.
        if (!settled) continue;
        if ((block != nullptr) != (value != 0)) {
            problem("cell " + std::to_string(i) + " holds " + std::to_string(value) +
                    (block ? " but shows a block" : " but shows none"));
        } else if (block && block->backN() != value) {
            problem("cell " + std::to_string(i) + " holds " + std::to_string(value) +
                    " but shows " + std::to_string(block->backN()));
        }
    }
    const int total = onGrid + layer.poolCount();
    // A block belongs to the grid or to the pool. With 16 cells and 5 blocks on the grid, a
    // settled layer must have 11 in the pool; in motion the sum may fall short but never exceed
    // 16.
    if (total > PlayConst::CELLS || (settled && total != PlayConst::CELLS))
        problem(std::to_string(onGrid) + " blocks on the grid and " +
                std::to_string(layer.poolCount()) + " in the pool");
}

void BoardBot::checkSnapshot(const Values& before) {
    const Board& board = screen().session().board();
    // An unchanged board means the swipe moved nothing, so there is no new snapshot to compare.
    if (boardValues() == before) return;
    // A move keeps the board as it was before it, the empty cells as -1.
    for (int i = 0; i < PlayConst::CELLS; ++i) {
        const int kept = board.backupValue(Cell{i / PlayConst::SIZE, i % PlayConst::SIZE});
        // A cell that held 4 must be kept as 4, one that held 0 as -1. Only the first mismatch is
        // reported.
        if (kept != (before[i] == 0 ? -1 : before[i])) {
            problem("after a move the snapshot of cell " + std::to_string(i) + " is " +
                    std::to_string(kept) + ", the board before it held " +
                    std::to_string(before[i]));
            return;
        }
    }
}

void BoardBot::checkScore() {
    const int64_t score = screen().session().score().score();
    if (score < lastScore_)
        problem("the score went down from " + std::to_string(lastScore_) + " to " +
                std::to_string(score));
    // Follows the score down as well, so one drop is reported once.
    lastScore_ = score;
}

int BoardBot::playOne(int moves) {
    ++gameNumber_;
    lastScore_ = 0;
    recent_.clear();
    const int mode = static_cast<int>(random_() % 4);
    const int stage = static_cast<int>(random_() % 10);
    std::string line = "enter-game " + std::to_string(mode) + " " + std::to_string(stage);
    for (int item = 0; item < 6; ++item)
        if (random_() % 3 == 0) line += " " + std::to_string(item);
    run(line);
    // Ready, go, and the prompts of the items that ask for a cell.
    for (double waited = 0; !screen().playing() && waited < kStartWaitSeconds; waited += 0.1) {
        // A prompt of 0 or more is waiting for a cell. The tap is random, and the loop taps again
        // while the prompt stays.
        if (screen().prompt() >= 0) tapCell(random_() % 4, random_() % 4);
        waitSeconds(0.1);
    }
    if (!screen().playing()) {
        problem("the game did not begin (" + line + ")");
        return 0;
    }
    static const char* directions[] = {"left", "right", "up", "down"};
    int made = 0;
    bool settledBefore = false;  // the last step waited for every animation to end
    // Undo, pass and taps count as moves too. A step during whose wait the game ends is not
    // counted, as the break skips the increment.
    for (; made < moves && screen().playing(); ++made) {
        const unsigned roll = random_() % 100;
        const Values before = boardValues();
        const bool swipe = roll < 82;
        if (swipe) {
            run(std::string("swipe ") + directions[random_() % 4]);
        } else if (roll < 88) {
            note("undo");
            screen().pressUndo();
        } else if (roll < 93) {
            note("pass");
            screen().pressPass();
        } else {
            tapCell(random_() % 4, random_() % 4);
        }
        // No time has passed since the input, so the layer cannot be expected to have settled.
        checkBlocks(false);
        checkScore();
        const bool settle = random_() % 4 == 0;
        // Three times in four the pause is only 0.02 to 0.31 seconds, so the next input can land
        // in the middle of an animation.
        waitSeconds(settle ? kSettleSeconds : 0.02 + (random_() % 30) / 100.0);
        if (!screen().playing()) break;
        checkBlocks(settle);
        checkScore();
        // Both this step and the one before must have settled, so that the two boards compared
        // were at rest. settledBefore starts false, so the first swipe is never compared.
        if (swipe && settle && settledBefore && screen().prompt() < 0) checkSnapshot(before);
        settledBefore = settle;
        if (screen().prompt() >= 0) tapCell(random_() % 4, random_() % 4);
    }
    // Counts games that stopped by themselves, not those that used up their moves; a game that
    // never began has returned above.
    if (!screen().playing()) ++gamesEnded_;
    return made;
}

}  // namespace tolka::proof

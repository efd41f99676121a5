/*
 * Joins board, clock, combo, score and purse into the rules of one game. setup() comes first and
 * derives the time limit, goal and fever settings from the mode, items and character bonuses.
 * Merges from a board move are then credited one at a time to clock and score, while undo and pass
 * trade gold for a change of the board. tally() gathers the totals at the end.
 */
#include "game/play/PlaySession.h"

#include "game/play/CreditTable.h"
#include "game/play/PlayMode.h"

namespace tolka {

bool PlaySession::timedMode(int mode) {
    return mode == PlayMode::SURVIVAL || mode == PlayMode::TIMEATTACK;
}

void PlaySession::setup(const Setup& setup) {
    _mode = setup.mode;
    _stage = setup.stage;
    _items = setup.items;
    _chars = setup.chars;
    _board.clear();
    _score.reset();
    _purse.reset(setup.gold);

    const bool timed = timedMode(_mode);
    int maxTime = 0;
    if (timed) {
        // The additions stack: survival with the time item has 60000 + 10000 ms before the
        // characters' share.
        maxTime = _mode == PlayMode::SURVIVAL ? SURVIVAL_TIME : CreditTable::timeQuestTime(_stage);
        if (_items[ITEM_MAX_TIME]) maxTime += MAX_TIME_ITEM_MS;
        maxTime += _chars.maxTimeAdd();
    }
    _clock.reset(timed, maxTime);
    // Stage 3, for example, asks for pair level 7.
    _nowMis = _mode == PlayMode::SURVIVAL ? -1 : _stage + 4;

    const int window =
        (_items[ITEM_COMBO] ? ComboFever::COMBO_DELAY_ITEM : ComboFever::COMBO_DELAY_DEFAULT) +
        _chars.comboWindowAdd();
    const int feverCount =
        _items[ITEM_FEVER] ? ComboFever::FEVER_COUNT_ITEM : ComboFever::FEVER_COUNT_DEFAULT;
    _combo.reset(window, feverCount, ComboFever::FEVER_DEFAULT_MUL + _chars.feverMulAdd());
}

int PlaySession::startSpawn(rt::Random& random, bool startFruitPlaced, std::array<Cell, 3>& cells) {
    int count = 0;
    if (!startFruitPlaced) cells[count++] = spawnFruit(random);
    cells[count++] = spawnFruit(random);
    cells[count++] = _mode == PlayMode::BLOCK
                         ? _board.spawn(random, _chars.odds(), PlayConst::DARK_BLOCK)
                         : spawnFruit(random);
    // The snapshot is taken after the last spawn, so an undo can't take the starting blocks away.
    _board.backup();
    return count;
}

int PlaySession::timeCredit(int pair) const {
    const int credit = CreditTable::incTime(pair);
    return _combo.fever() ? credit * 2 : credit;
}

int PlaySession::creditTime(int pair, std::int64_t now) {
    const int credit = timeCredit(pair);
    _clock.credit(credit, now);
    return credit;
}

PlaySession::MergeCredit PlaySession::creditMerge(const MoveResult::Merge& merge,
                                                  std::int64_t now) {
    MergeCredit credit;
    // The stored value packs two numbers: 305 is pair level 5 with bonus kind 3.
    const int pair = merge.absorbedValue % 100;
    if (_clock.timed()) credit.timeCredit = creditTime(pair, now);
    credit.score = _score.addPairScore(pair, _combo.fever(), _combo.feverMul());
    _score.creditPair(pair);
    // The bonus kind comes last, so the combos it adds can't change the fever state this merge's
    // own time and score were worked out with.
    applyPlus(merge.absorbedValue / 100, now);
    credit.goal = pair == _nowMis;
    return credit;
}

bool PlaySession::applyPlus(int kind, std::int64_t now) {
    const CreditTable::PlusEffect effect = CreditTable::plusEffect(kind);
    _score.addGold(effect.gold);
    if (effect.clockMs > 0) _clock.credit(effect.clockMs, now);
    _combo.addCombo(effect.combo);
    _score.addScore(effect.score);
    return effect.score > 0;
}

const RemoveResult& PlaySession::remove(Cell centre, std::int64_t now) {
    const RemoveResult& removed = _board.removeAround(centre);
    for (int i = 0; i < removed.count; ++i) {
        // Removed fruits bring score and time only: unlike a merge, they get no creditPair() and
        // no bonus kind.
        _score.addPairScore(removed.taken[i].level, _combo.fever(), _combo.feverMul());
        creditTime(removed.taken[i].level, now);
    }
    return removed;
}

bool PlaySession::undo() {
    // The board is compared first because buy() charges at once.
    if (!_board.differsFromBackup() || !_purse.buy()) return false;
    _board.restoreBackup();
    return true;
}

Cell PlaySession::pass(rt::Random& random) {
    if (!_purse.canBuy()) return Cell{};
    const Cell cell = spawnFruit(random);
    if (!cell.valid()) return cell;
    // The order matters: a full board returns before anything is charged, and the snapshot taken
    // after the spawn keeps undo from taking back the bought fruit.
    _board.backup();
    _purse.buy();
    return cell;
}

FinalTally PlaySession::tally(int playerLevel, bool clear) const {
    FinalTally::Input in;
    in.mode = _mode;
    in.stage = _stage;
    in.score = _score.score();
    // The clock sets this in end(), so the game must have ended before it is tallied.
    in.playTotalMs = _clock.playTotal();
    in.maxCombo = _combo.maxCombo();
    in.playerLevel = playerLevel;
    in.gold = _score.gold();
    in.exp = _score.exp();
    in.scoreFactor = _chars.scoreFactor();
    in.expFactor = _chars.expFactor();
    in.clear = clear;
    return FinalTally::compute(in);
}

}  // namespace tolka

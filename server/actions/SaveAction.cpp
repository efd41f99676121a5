/*
 * Books the outcome of a game once for each request id. save returns a stored reply unchanged if
 * there is one; otherwise it checks the numbers, requires an open game, and applies score, quest,
 * experience and gold in that order before it closes the game and stores the reply. The play type
 * set by the start action decides what may be claimed: 0 a survival score, 1 a stage score, 2 and
 * 3 the two kinds of quest.
 */
#include "server/actions/SaveAction.h"

#include <algorithm>

#include "server/actions/PlayerRecord.h"
#include "server/actions/Wallet.h"
#include "server/game/LevelCurve.h"

namespace tolka::server {
namespace {

constexpr int64_t kMaxScore = 1'000'000'000;
// Seven days in seconds, the unit of call.now().
constexpr int64_t kKeepSavedReplies = 7 * 86400;

}  // namespace

void SaveAction::registerAll(ActionTable& table) {
    table.add("save", {Endpoint::Action, ActionEntry::Access::Account, ActionEntry::Mode::Write,
                       save, ActionEntry::Refusals::WithTotals});
}

ActionReply SaveAction::save(ActionCall& call) {
    Account& me = call.me();
    const auto& economy = call.rules.economy();
    std::string rid = call.value.text("rid", 64);
    if (rid.empty()) throw ActionError(errcode::kParam, "field \"rid\" is empty");
    // This must come before the play type check: the first save closed the game, so its repeat
    // would be refused as never started.
    if (auto stored = call.tx.savedReply(me.id, rid)) {
        ActionReply reply;
        reply.result.raw(*stored);  // written by this action, below
        return reply;
    }
    // The level is only checked to be a whole number; the experience curve sets the real one.
    // These reads precede the state check, so a malformed save is a parameter error even when no
    // game is open.
    call.value.integer("level");
    int64_t exp = call.value.integer("exp", 0, INT64_MAX / 2);
    int64_t gold = call.value.integer("gold", INT64_MIN / 2, INT64_MAX / 2);
    call.value.integer("dayscore", 0, kMaxScore);
    call.value.optionalInteger("fulltime");

    // Every game began with a start; a save without one has nothing to pay for.
    if (me.playType < 0) return ActionReply::refused(errcode::kState, "no game was started");
    int playType = me.playType;
    applyScore(call, playType);
    applyQuest(call, playType, rid);

    // Experience only grows, by at most one game's worth; the level follows the curve.
    int64_t gained = std::clamp<int64_t>(exp - me.exp, 0, economy.saveMaxExp);
    me.exp += gained;
    // The maximum keeps a stored level that is above the curve from falling.
    int level = std::max(me.level, LevelCurve::levelFor(me.exp));
    Wallet wallet(call.tx, me, call.now(), "save", rid);
    // One refill, however many levels were gained at once.
    if (level > me.level)
        wallet.setBerries(call.rules.berries().refill(wallet.berries(), call.now()));
    me.level = level;

    // The field is a change, not a total. With 80 gold held and a saveMaxSpentGold of 500, -200
    // becomes -80, so the balance stops at 0.
    int64_t change = std::clamp<int64_t>(gold, -std::min(me.gold, economy.saveMaxSpentGold),
                                         economy.saveMaxGold);
    if (change > 0) wallet.grant(Currency::Gold, change);
    if (change < 0) wallet.pay(Currency::Gold, -change);
    // Closes the game: another save with a new id is refused until the next start.
    me.playType = -1;

    ActionReply reply = PlayerRecord::balancesReply(me);
    // A client repeats a save within minutes; a week of ids is plenty to answer repeats.
    call.tx.deleteSavedRepliesBefore(me.id, call.now() - kKeepSavedReplies);
    // Stored after all changes, so a repeat shows the balances as this save left them, not the
    // current ones.
    call.tx.storeSavedReply(me.id, rid, std::string(reply.resultText()), call.now());
    return reply;
}

// A new best: the week's survival board, or the board of a mission stage the player has
// reached. Only the higher score is kept.
void SaveAction::applyScore(ActionCall& call, int playType) {
    int64_t score = call.value.integer("dayscore", 0, kMaxScore);
    auto stage = call.value.optionalText("stage", 16);
    if (score == 0 || !stage) return;
    const Account& me = call.me();
    std::string board;
    // The week is that of the save, not of the game's start.
    if (*stage == "suvstage") {
        if (playType != 0) throw ActionError(errcode::kParam, "a survival score from another mode");
        board = weekBoard(call.rules.calendar().weekKey(call.now()));
    } else {
        int nowStage = static_cast<int>(call.value.integer("nowstage", 0, 9));
        if (*stage != "stage" + std::to_string(nowStage) || playType != 1)
            throw ActionError(errcode::kParam, "fields \"stage\" and \"nowstage\" disagree");
        auto scores = PlayerRecord::stageScores(call.tx, me.id);
        // The first stage without a score may be played: scores in stages 0 to 2 let 3 pass and
        // refuse 4.
        if (nowStage > PlayerRecord::furthestStage(scores))
            throw ActionError(errcode::kParam, "stage not reached yet");
        board = stageBoard(nowStage);
    }
    auto best = call.tx.bestScore(board, me.id);
    if (!best || score > *best) call.tx.setBestScore(board, me.id, score);
}

// A won quest of a cleared stage: rubies the first time, gold afterwards.
void SaveAction::applyQuest(ActionCall& call, int playType, const std::string& rid) {
    auto qtype = call.value.optionalText("qtype", 8);
    if (!qtype) return;
    call.value.integer("ctime");
    Account& me = call.me();
    // An empty text gets a letter that fails the test below.
    char kind = qtype->empty() ? '?' : (*qtype)[0];
    // The size is tested before the second character is read. A valid value is a kind and a stage
    // digit, so t3 is kind t of stage 3.
    bool wellFormed = qtype->size() == 2 && (kind == 't' || kind == 'b') && (*qtype)[1] >= '0' &&
                      (*qtype)[1] <= '9';
    if (!wellFormed) throw ActionError(errcode::kParam, "field \"qtype\" is not a quest");
    if ((kind == 't' && playType != 2) || (kind == 'b' && playType != 3))
        throw ActionError(errcode::kParam, "a quest clear from another mode");
    int stage = (*qtype)[1] - '0';
    if (PlayerRecord::stageScores(call.tx, me.id)[stage] == 0)
        throw ActionError(errcode::kParam, "quest of a stage not cleared");

    // Decided before setQuest records this clear; the other way round, even the first clear would
    // be paid as a repeat.
    bool first = true;
    for (const auto& quest : call.tx.quests(me.id))
        if (quest.type == *qtype) first = false;
    Wallet wallet(call.tx, me, call.now(), "quest:" + *qtype, rid);
    const auto& economy = call.rules.economy();
    if (first) {
        wallet.grant(Currency::Ruby, economy.questFirstRuby);
    } else {
        wallet.grant(Currency::Gold, economy.questRepeatGold);
    }
    call.tx.setQuest(me.id, {*qtype, call.now()});
}

}  // namespace tolka::server

/*
 * Moves the result of a play session into MyDataMgr and builds the request for the server. For a
 * finished game finish() comes first and its tally goes to save(); a game left early goes through
 * chargeSpent() instead.
 */
#include "game/manager/PlayRecord.h"

#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/RankMgr.h"
#include "game/play/PlaySession.h"

namespace tolka {

FinalTally PlayRecord::finish(const PlaySession& session, bool clear) const {
    MyDataMgr& data = MyDataMgr::getInstance();
    // The tally is taken with the level held before this game's experience is added.
    FinalTally tally = session.tally(data.level(), clear);
    data.setExp(data.exp() + tally.exp);
    const int level = MyDataMgr::getExpLevel(data.exp());
    tally.levelUp = level > data.level();
    if (tally.levelUp) {
        data.setLevel(level);
        // A new level fills the strawberries.
        data.setBerryFullTime(EvtMgr::getInstance().getSvrTime());
    }
    return tally;
}

GameSave PlayRecord::save(const FinalTally& tally, PlaySession& session) const {
    MyDataMgr& data = MyDataMgr::getInstance();
    GameSave request;
    // Can be negative: 100 earned and 130 spent gives -30.
    request.gold = tally.gold - session.purse().used();
    request.levelUp = tally.levelUp;
    // Quests carry their clear in the save, never a score; a mission scores only when won.
    const int mode = session.mode();
    const bool scored =
        mode == MyDataMgr::MODE_SURVIVAL || (mode == MyDataMgr::MODE_MISSION && tally.clear);
    // The old best must be read before setHighScore() replaces it. For a mission, that call also
    // opens the next stage.
    if (scored && tally.finalScore > data.getHighScore()) request.score = tally.finalScore;
    if (request.score > 0) {
        data.setHighScore(request.score);
        if (mode == MyDataMgr::MODE_SURVIVAL) RankMgr::getInstance().resetRank();
    }
    session.purse().settle();
    return request;
}

std::optional<GameSave> PlayRecord::chargeSpent(PlaySession& session) const {
    const int spent = session.purse().used();
    // With nothing spent there is no save to send; 30 spent gives a save with gold -30 and no
    // score.
    if (spent <= 0) return std::nullopt;
    session.purse().settle();
    return GameSave{0, -spent, false};
}

}  // namespace tolka

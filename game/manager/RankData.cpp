/*
 * Turns one JSON row of a ranking reply into a RankData, leaving mobile and berryYN at their
 * defaults for RankMgr::setMoreRank to fill in friend lists.
 */
#include "game/manager/RankData.h"

#include "runtime/json/JsonRead.h"

namespace tolka {

RankData RankData::from(const nlohmann::json& row) {
    RankData data;
    data.custno = rt::stringOf(row, "id");
    data.nick = rt::stringOf(row, "nick");
    data.score = rt::intOf(row, "score");
    data.level = rt::intOf(row, "level");
    data.thumb = rt::stringOf(row, "thumb");
    data.avatar = rt::intOf(row, "avatar", -1);
    return data;
}

}  // namespace tolka

/*
 * Caches one ranking list per type and passes a newly filled list to the screen that shows it.
 * getMoreRank notes the type and start row before handing the request to ConnectMgr; setMoreRank
 * then files the reply under that noted type, because it does not ask the reply which list it
 * holds. The two friend lists are completed there from the contacts and from the strawberries
 * already sent. A list stays cached until a newer reply replaces it or one of the resets drops it.
 */
#include "game/manager/RankMgr.h"

#include <nlohmann/json.hpp>

#include "game/manager/FriendMgr.h"
#include "game/net/ConnectMgr.h"
#include "runtime/json/JsonRead.h"

namespace tolka {

namespace {

bool isFriendList(const std::string& type) {
    return type == "friend" || type == "mis_friend";
}

// Players the caller sent a strawberry to today.
bool sentToday(const nlohmann::json& berryList, const std::string& custno) {
    if (!berryList.is_array()) return false;
    for (const nlohmann::json& entry : berryList) {
        if (rt::stringOf(entry, "r_custno") == custno) return true;
    }
    return false;
}

}  // namespace

RankMgr& RankMgr::getInstance() {
    static RankMgr instance;
    return instance;
}

void RankMgr::reset() {
    _wRank.reset();
    _fRank.reset();
    _tMisRank.reset();
    _fMisRank.reset();
    _type.clear();
    _ts = 0;
    _inRank = nullptr;
    _popMisRank = nullptr;
    rankFlag = false;
}

std::optional<RankList>* RankMgr::slot(const std::string& type) {
    if (type == "week") return &_wRank;
    if (type == "friend") return &_fRank;
    if (type == "mis_total") return &_tMisRank;
    if (type == "mis_friend") return &_fMisRank;
    return nullptr;
}

const std::optional<RankList>* RankMgr::slot(const std::string& type) const {
    // The non-const overload only picks an address and writes nothing, so one table of names
    // serves both.
    return const_cast<RankMgr*>(this)->slot(type);
}

// The pointer leads into the cache itself, so do not keep it across a reset or a new reply. Null
// means an unknown type or a list not fetched.
const RankList* RankMgr::getRank(const std::string& type) const {
    const std::optional<RankList>* cached = slot(type);
    return cached && *cached ? &**cached : nullptr;
}

void RankMgr::getMoreRank(const std::string& type, int start, int count) {
    _type = type;
    _ts = start;
    ConnectMgr::getInstance().getRankData(type, start, count);
}

void RankMgr::setMoreRank(const nlohmann::json& reply) {
    std::optional<RankList>* target = slot(_type);
    if (!target) return;
    const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& result = reply.contains("result") ? reply["result"] : empty;
    RankList fresh;
    const bool friends = isFriendList(_type);
    if (!friends) {
        if (const auto mine = result.find("myrank");
            mine != result.end() && mine->is_array() && !mine->empty()) {
            fresh.myRank = rt::intOf(mine->front(), "rank");
            fresh.myScore = rt::intOf(mine->front(), "score");
        }
    }
    const auto rows = result.find("rank");
    if (rows != result.end() && rows->is_array()) {
        // Rows sit at start + i; every caller starts at 0, so the list is the reply's rows.
        fresh.list.resize(static_cast<std::size_t>(_ts));
        // value() throws on anything but an object, which cannot happen here because rows was just
        // found in result.
        const nlohmann::json berryList = result.value("berry_list", nlohmann::json::array());
        for (const nlohmann::json& row : *rows) {
            RankData data = RankData::from(row);
            if (friends) {
                data.mobile = rt::stringOf(row, "mobile");
                data.nick = FriendMgr::getInstance().getFriNameAsNumber(data.mobile);
                // A strawberry sent today wins over the row's own state: an id found in berry_list
                // gives "T" even where the row says "N".
                data.berryYN =
                    sentToday(berryList, data.custno) ? "T" : rt::stringOf(row, "berryYN");
            }
            fresh.list.push_back(std::move(data));
        }
    }
    *target = std::move(fresh);
    // The list is cached before a view is looked for, so getRank finds it even when no view is
    // showing.
    RankView* view = _type == "week" || _type == "friend" ? _inRank : _popMisRank;
    if (view && view->showsRank()) {
        const RankList& list = **target;
        view->setRank(_type, list.list, list.myRank, list.myScore);
    }
}

void RankMgr::resetRank() {
    _wRank.reset();
    _fRank.reset();
}

void RankMgr::resetMisRank() {
    _tMisRank.reset();
    _fMisRank.reset();
}

void RankMgr::updateBerryYN(const std::string& custno, const std::string& state) {
    for (std::optional<RankList>* list : {&_fRank, &_fMisRank}) {
        if (!*list) continue;
        for (RankData& row : (*list)->list) {
            if (row.custno == custno) {
                row.berryYN = state;
                break;
            }
        }
    }
}

}  // namespace tolka

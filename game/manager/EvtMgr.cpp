/*
 * Keeps server time and the list of timed events. setSvrTime pairs a server second with the game's
 * counter, and getSvrTime adds the counter's progress since then; the ranking countdown builds on
 * that. The event list is replaced as a whole by setEvtData, and getEvtData can take events out of
 * it.
 */
#include "game/manager/EvtMgr.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "runtime/anim/Scheduler.h"

namespace tolka {

namespace {

constexpr int WEDNESDAY = 3;  // tm_wday

}  // namespace

EvtMgr& EvtMgr::getInstance() {
    static EvtMgr instance;
    return instance;
}

void EvtMgr::reset() {
    _svr_start_t = 0;
    _game_start_t = 0;
    _events.clear();
}

rt::Millis EvtMgr::counter() {
    // Real time, stalls included: the server's clock went on while the game stood still.
    return Main::runtime().clock().counter();
}

void EvtMgr::setSvrTime(int seconds) {
    _svr_start_t = seconds;
    _game_start_t = counter();
}

int EvtMgr::getSvrTime() const {
    // Part seconds are cut off: 1000 set at counter 5000 reads 1002 at counter 7999.
    return _svr_start_t + static_cast<int>((counter() - _game_start_t) / 1000);
}

void EvtMgr::setEvtData(const nlohmann::json& list) {
    _events.clear();
    if (!list.is_array()) return;
    for (const nlohmann::json& element : list) {
        if (element.is_object()) _events.push_back(EvtData::from(element));
    }
}

std::optional<std::vector<EvtData>> EvtMgr::getEvtData(const std::string& type, bool remove) {
    std::vector<EvtData> found;
    std::vector<EvtData> kept;
    for (EvtData& event : _events) {
        if (event.type == type) {
            // Copied rather than moved, because without remove the event must stay intact in the
            // list.
            found.push_back(event);
        } else if (remove) {
            kept.push_back(std::move(event));
        }
    }
    if (remove) _events = std::move(kept);
    if (found.empty()) return std::nullopt;
    return found;
}

long long EvtMgr::secondsToWeekEnd(long long t) {
    const std::time_t now = static_cast<std::time_t>(t);
    std::tm local{};
    localtime_r(&now, &local);
    // Monday (1) gives 2 days and Friday (5) gives 5; on Wednesday the remainder would be 0, hence
    // the separate 7.
    const int days = local.tm_wday == WEDNESDAY ? 7 : (WEDNESDAY - local.tm_wday + 7) % 7;
    std::tm end = local;
    // The day may run past the month's end; mktime carries it into the next month.
    end.tm_mday += days;
    end.tm_hour = 0;
    end.tm_min = 0;
    end.tm_sec = 0;
    end.tm_isdst = -1;  // the end's own daylight saving state
    return static_cast<long long>(std::mktime(&end)) - t;
}

std::string EvtMgr::getRankLimitTime() const {
    return getLimitTimeTxt(secondsToWeekEnd(getSvrTime()));
}

std::string EvtMgr::getLimitTimeTxt(long long seconds) {
    const bool ko = Main::LANG == "ko";
    if (const long long days = seconds / 86400; days > 0)
        return std::to_string(days) + (ko ? "일 남음" : "day");
    if (const long long hours = seconds / 3600; hours > 0)
        return std::to_string(hours) + (ko ? "시간 남음" : "hour");
    // 61 seconds give 2 minutes and 3599 give 60, so 0 appears only once the time is up.
    const long long minutes = seconds <= 0 ? 0 : (seconds + 59) / 60;
    return std::to_string(minutes) + (ko ? "분 남음" : "min.");
}

}  // namespace tolka

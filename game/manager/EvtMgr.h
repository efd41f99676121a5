#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/manager/EvtData.h"
#include "runtime/anim/Clock.h"

namespace tolka {

// The server's clock and its timed events. The clock is the server time of the event reply
// advanced by the game's own millisecond counter, never by the device's wall clock, so a phone
// set to another date cannot move strawberries or quests.
class EvtMgr {
  public:
    static EvtMgr& getInstance();

    EvtMgr(const EvtMgr&) = delete;
    EvtMgr& operator=(const EvtMgr&) = delete;

    // Back to the start of a run: no server time, no events.
    void reset();

    // The server time now, in whole seconds since 1970 UTC; taken at the game's counter now.
    void setSvrTime(int seconds);
    // The current server time; before the first event reply, the seconds since the app started.
    int getSvrTime() const;

    // Replaces the event list by the elements of a reply array (anything else empties it).
    void setEvtData(const nlohmann::json& list);
    // Every event of that type in list order, or none when there is none; with remove they are
    // also taken out of the list.
    std::optional<std::vector<EvtData>> getEvtData(const std::string& type, bool remove = false);
    // Every event still held, in list order.
    const std::vector<EvtData>& events() const { return _events; }

    // The time left in the weekly ranking, which closes at 00:00 local time of a Wednesday.
    std::string getRankLimitTime() const;
    // "6day", "3hour", "30min." (Korean in Korean): days, else hours, else minutes rounded up.
    static std::string getLimitTimeTxt(long long seconds);
    // Seconds from the server time t to the next Wednesday 00:00 local time (a week on a
    // Wednesday).
    static long long secondsToWeekEnd(long long t);

  private:
    EvtMgr() = default;
    // The game's millisecond counter.
    static rt::Millis counter();

    int _svr_start_t = 0;
    rt::Millis _game_start_t = 0;
    std::vector<EvtData> _events;
};

}  // namespace tolka

#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/manager/RankData.h"

namespace tolka {

// A screen that shows ranking lists (the ranking screen, the mission-ranks popup).
class RankView {
  public:
    virtual ~RankView() = default;
    // True while the view is on screen; only then is it handed fresh lists.
    virtual bool showsRank() const = 0;
    virtual void setRank(const std::string& type, const std::vector<RankData>& list, int myRank,
                         int myScore) = 0;
};

// One cached list with the player's own line ("week" and "mis_total"; 0 and 0 otherwise).
struct RankList {
    std::vector<RankData> list;
    int myRank = 0;
    int myScore = 0;
};

// Fetches and caches the four ranking lists: "week", "friend", "mis_total", "mis_friend".
class RankMgr {
  public:
    static RankMgr& getInstance();

    RankMgr(const RankMgr&) = delete;
    RankMgr& operator=(const RankMgr&) = delete;

    // No lists cached, nothing requested, no views.
    void reset();

    // The cached list of a type, or none until it is fetched.
    const RankList* getRank(const std::string& type) const;
    // Requests rows from start on (every caller asks for 0 and 100); the reply fills the list.
    void getMoreRank(const std::string& type, int start, int count);
    // Fills the list of the type last asked for from a reply and hands it to its view.
    void setMoreRank(const nlohmann::json& reply);
    // Drops the weekly and friend lists (a new weekly best makes them stale).
    void resetRank();
    // Drops both mission lists.
    void resetMisRank();
    // Sets the strawberry state of the first row of that player in both friend lists.
    void updateBerryYN(const std::string& custno, const std::string& state);

    void setInRank(RankView* view) { _inRank = view; }
    void setPopMisRank(RankView* view) { _popMisRank = view; }
    // Nothing in the game sets it; the title screen and "gotoSurvival" consult it.
    bool rankFlag = false;

    const std::string& lastType() const { return _type; }

  private:
    RankMgr() = default;
    std::optional<RankList>* slot(const std::string& type);
    const std::optional<RankList>* slot(const std::string& type) const;

    std::optional<RankList> _wRank;
    std::optional<RankList> _fRank;
    std::optional<RankList> _tMisRank;
    std::optional<RankList> _fMisRank;
    std::string _type;
    int _ts = 0;
    RankView* _inRank = nullptr;
    RankView* _popMisRank = nullptr;
};

}  // namespace tolka

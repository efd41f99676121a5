#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/manager/RankData.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
class TouchEvent;
}  // namespace rt

namespace tolka {

class RankObj;
class ScrollSprite;

// The two tabs and the scrolled list of a ranking view: a pool of 101 rows, one every 70
// points; the total list puts the player's own line first. The ranking screen shows the weekly
// lists, the mission-ranks popup the lists of one stage.
class RankObjList : public rt::Sprite {
  public:
    static constexpr int ROW_COUNT = 101;
    static constexpr float ROW_STEP = 70;

    // The total and friend list types and their tab pictures; the list shows rows in a
    // viewport of that height below the tabs. pictureHost serves the profile pictures.
    RankObjList(std::string totalType, std::string friendType, const std::string& totalTab,
                const std::string& friendTab, float viewHeight, const std::string& pictureHost);
    ~RankObjList() override;

    // Selects the total tab and shows its cached list or asks for it; listens to the tabs.
    void init();
    // Stops listening to the tabs and the list.
    void destroy();
    // Shows the cached list of a type, or requests it (its reply comes back through setRank).
    void select(const std::string& type);
    // Fills the rows with a list (the view's setRank).
    void setRank(const std::string& type, const std::vector<RankData>& list, int myRank);

    const std::string& nowType() const { return _nowType; }
    RankObj* row(int index) const { return _rows[index]; }
    // How many rows the list holds now.
    int shownRows() const { return _shownRows; }
    ScrollSprite* list() const { return _list; }
    rt::MovieClip* tab(int index) const { return _tabs[index]; }

  private:
    void showTabs();
    void onTab(rt::TouchEvent& event, int index);
    void relist(int count);

    std::string _types[2];
    std::string _nowType;
    float _viewHeight;
    std::array<rt::MovieClip*, 2> _tabs{};
    std::array<ListenerId, 2> _tabListeners{};
    ScrollSprite* _list = nullptr;
    std::array<RankObj*, ROW_COUNT> _rows{};
    std::vector<std::unique_ptr<rt::DisplayObject>> _spare;
    int _shownRows = 0;
};

}  // namespace tolka

/*
 * Builds a ranking view from two tabs and a fixed pool of row objects that are refilled for each
 * list. A tab touch or init leads to select, which passes a cached list to setRank or asks RankMgr
 * for one; setRank fills the rows and relist puts the used ones into the scroller. A row is owned
 * either by _spare or by the scroller, while the raw pointers in _rows keep the fixed row order.
 */
#include "game/objects/RankObjList.h"

#include <algorithm>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/RankMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/RankObj.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/MovieClip.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {

namespace {

constexpr float TAB_GAP = 20;
constexpr float LIST_TOP = 54;
constexpr float LIST_WIDTH = 430;

}  // namespace

RankObjList::RankObjList(std::string totalType, std::string friendType, const std::string& totalTab,
                         const std::string& friendTab, float viewHeight,
                         const std::string& pictureHost)
    : _types{std::move(totalType), std::move(friendType)}, _viewHeight(viewHeight) {
    setName("RankObjList");
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    const std::string bases[2] = {totalTab, friendTab};
    for (int i = 0; i < 2; ++i) {
        _tabs[i] = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames(bases[i]), 1);
        _tabs[i]->setName(bases[i]);
    }
    const float tabWidth = _tabs[0]->width();
    // Centres the pair of tabs: with tabs 100 wide, left is (430 - 200 - 20) / 2 = 105 and the
    // second tab starts at 225.
    const float left = (LIST_WIDTH - 2 * tabWidth - TAB_GAP) / 2;
    _tabs[0]->setPosition(left, 0);
    _tabs[1]->setPosition(left + tabWidth + TAB_GAP, 0);

    _list = add<ScrollSprite>();
    _list->setName("rankList");
    _list->setY(LIST_TOP);
    for (int i = 0; i < ROW_COUNT; ++i) {
        auto row = std::make_unique<RankObj>(pictureHost);
        _rows[i] = row.get();
        _spare.push_back(std::move(row));
    }
    _nowType = _types[0];
    showTabs();
}

RankObjList::~RankObjList() = default;

void RankObjList::showTabs() {
    // A tab clip has two frames per language, plain and then selected: 0 and 1 for Korean, 2 and 3
    // otherwise.
    const int english = Main::LANG == "ko" ? 0 : 2;
    for (int i = 0; i < 2; ++i) {
        _tabs[i]->setCurrentFrame(english + (_types[i] == _nowType ? 1 : 0));
    }
}

void RankObjList::init() {
    _nowType = _types[0];
    showTabs();
    select(_types[0]);
    for (int i = 0; i < 2; ++i) {
        // A listener id of 0 means none, so a repeated init doesn't attach a second handler;
        // destroy sets the ids back to 0 so that init can attach again.
        if (_tabListeners[i]) continue;
        _tabListeners[i] = _tabs[i]->on<rt::TouchEvent>(
            rt::TouchEvent::TOUCH, [this, i](rt::TouchEvent& event) { onTab(event, i); });
    }
    _list->init();
    _list->setPosition(0);
}

void RankObjList::destroy() {
    for (int i = 0; i < 2; ++i) {
        if (_tabListeners[i]) _tabs[i]->removeEventListener(_tabListeners[i]);
        _tabListeners[i] = 0;
    }
    _list->destroy();
}

void RankObjList::onTab(rt::TouchEvent& event, int index) {
    if (!event.getTouch(_tabs[index], rt::TouchPhase::Began)) return;
    // The tab of the list already shown does nothing, not even the click.
    if (_types[index] == _nowType) return;
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    select(_types[index]);
}

void RankObjList::select(const std::string& type) {
    RankMgr& ranks = RankMgr::getInstance();
    if (const RankList* cached = ranks.getRank(type)) {
        setRank(type, cached->list, cached->myRank);
    } else {
        // The rows and tabs stay as they are until setRank brings the list.
        ranks.getMoreRank(type, 0, 100);
    }
}

void RankObjList::setRank(const std::string& type, const std::vector<RankData>& list, int myRank) {
    if (type != _nowType) {
        _nowType = type;
        showTabs();
    }
    const bool total = type == _types[0];
    const int kind = total ? RankObj::KIND_TOTAL : RankObj::KIND_FRIEND;
    // The pool bounds the rows: a reply longer than asked for shows what fits.
    const int offset = total ? 1 : 0;
    // In the total list row 0 is the own line, so 250 entries are cut to 100 and fill rows 1 to
    // 100, while a friend list can use all 101 rows. With 3 total entries, rows 1 to 3 are filled,
    // 4 to 100 are cleared of old data and relist gets 4.
    const int entries = std::min<int>(static_cast<int>(list.size()), ROW_COUNT - offset);
    if (total) _rows[0]->initOwnLine(kind, myRank);
    for (int i = 0; i < entries; ++i) _rows[i + offset]->init(kind, i + 1, &list[i]);
    for (int i = entries + offset; i < ROW_COUNT; ++i) _rows[i]->init(kind);
    relist(entries + offset);
}

void RankObjList::relist(int count) {
    // Only the rows in use are in the list, so it scrolls over them and no further.
    for (auto& item :
         _list->initData({}, {0, 0, LIST_WIDTH, _viewHeight}, ScrollSprite::COL, ROW_STEP)) {
        _spare.push_back(std::move(item));
    }
    std::vector<std::unique_ptr<rt::DisplayObject>> used;
    for (int i = 0; i < count; ++i) {
        // The rows taken back above lie in _spare in no fixed order, so each is looked up by its
        // address; the search counts on every row being there.
        const auto it = std::find_if(_spare.begin(), _spare.end(),
                                     [row = _rows[i]](const auto& p) { return p.get() == row; });
        _rows[i]->setPosition(0, 0);
        used.push_back(std::move(*it));
        _spare.erase(it);
    }
    _list->initData(std::move(used), {0, 0, LIST_WIDTH, _viewHeight}, ScrollSprite::COL, ROW_STEP);
    _list->update();
    _shownRows = count;
}

}  // namespace tolka

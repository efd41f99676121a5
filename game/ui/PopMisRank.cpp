/*
 * Shows the rank board of one stage, with a total and a friend list. It registers itself with
 * RankMgr for its whole life, and setRank passes lists on to the board. The first init builds the
 * screen; each init picks the stage, drops the lists of another stage, then starts the board, and
 * hide stops it.
 */
#include "game/ui/PopMisRank.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/PlayArt.h"
#include "game/objects/RankObjList.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"

namespace tolka {

namespace {

constexpr float LIST_VIEW = 350;

}  // namespace

PopMisRank::PopMisRank(Game& game) : _game(game) {
    setName("PopMisRank");
    RankMgr::getInstance().setPopMisRank(this);
}

PopMisRank::~PopMisRank() {
    // RankMgr was given a plain pointer to this popup, so it is cleared before the object goes.
    RankMgr::getInstance().setPopMisRank(nullptr);
}

void PopMisRank::drawScreen() {
    if (_drawn) return;
    _drawn = true;
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    rt::Image* bg = add<rt::Image>(atlas.texture("misRankBg0000"_game2));
    const float w = bg->width();
    const float h = bg->height();
    bg->setPosition(-w / 2, -h / 2);
    _title = add<rt::Image>(atlas.texture("misRankTitle0000"_game2));
    _title->setPosition(-_title->width() / 2, -h / 2 - 22);
    _board = add<RankObjList>("mis_total", "mis_friend", "misTotalTab"_game2, "misFriendTab"_game2,
                              LIST_VIEW, ConnectMgr::getInstance().serverHost());
    _board->setPosition(-215, -h / 2 + 40);
    _okBtn = add<rt::Button>(atlas.texture("okBtn0000"_game2));
    _okBtn->setName("misRankOkBtn");
    _okBtn->setPosition(-_okBtn->width() / 2, h / 2 - _okBtn->height() - 14);
}

void PopMisRank::init(const std::any& data) {
    drawScreen();
    setVisible(true);
    // The pointer form of any_cast gives null instead of throwing, so empty data or any type other
    // than int means stage 0.
    const int* given = std::any_cast<int>(&data);
    const int stage = given ? *given : 0;
    // Another stage's lists are of no use any more.
    if (stage != _nowMis) RankMgr::getInstance().resetMisRank();
    _nowMis = stage;
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _title->setTexture(PlayArt::textTexture(atlas, "misRankTitle"_game2));
    _okBtn->setUpState(PlayArt::textTexture(atlas, "okBtn"_game2));
    // Clearing first keeps a single handler on OK when init runs again without a hide.
    _okBtn->removeEventListeners(rt::Event::TRIGGERED);
    _okBtn->addEventListener(rt::Event::TRIGGERED,
                             [this](rt::Event&) { _game.hidePop("misrank"); });
    _board->init();
}

void PopMisRank::hide() {
    // Neither the button nor the board exists before the first drawing.
    if (!_drawn) return;
    _okBtn->removeEventListeners(rt::Event::TRIGGERED);
    _board->destroy();
}

void PopMisRank::setRank(const std::string& type, const std::vector<RankData>& list, int myRank,
                         int) {
    // A list that comes before the board is built is dropped. The last parameter has no name
    // because it is not used here.
    if (_board) _board->setRank(type, list, myRank);
}

}  // namespace tolka

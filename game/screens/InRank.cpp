/*
 * Lays out the weekly ranking screen once and refreshes it on each entry, when enter() starts the
 * board and fetches the time left. Rankings come in separately through setRank(), which hands them
 * to the board. RankMgr knows this screen from the end of build() until the destructor.
 */
#include "game/screens/InRank.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/RankObjList.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"

namespace tolka {

namespace {

constexpr float LIST_VIEW = 420;

}  // namespace

InRank::InRank(Game& game) : LobbyScreen(game, MyDataMgr::MODE_SURVIVAL) {
    setName("InRank");
}

// Clears the pointer registered in build(), which would otherwise outlive the screen.
InRank::~InRank() {
    RankMgr::getInstance().setInRank(nullptr);
}

void InRank::build() {
    rt::TextureLibrary& map = Assets::getMapAtlas();
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    add<rt::Image>(map.texture("rankBg0000"))->setName("rankBg");
    rt::Image* frame = add<rt::Image>(map.texture("rankListBg0000"_map));
    frame->setPosition(20, 192);
    frame->setHeight(438);
    _board = add<RankObjList>("week", "friend", "rankWeekTab"_game2, "rankFriendTab"_game2,
                              LIST_VIEW, ConnectMgr::getInstance().serverHost());
    _board->setPosition(25, 146);
    add<rt::Image>(atlas.texture("rankTimeBg0000"_game2))->setPosition(12, 638);
    _timeTxt = add<rt::TextField>(196, 36, "", "Verdana", 16, 0xFFFFFF, true);
    _timeTxt->setName("rankTimeTxt");
    _timeTxt->setPosition(50, 638);

    // The buttons passed true slide away under the popups; invite and mail stay in place.
    addLowButton(atlas, "rankModeBtn"_game2, 6, 706, true,
                 [] { PopMsg::getInstance().init("gotoMission"); });
    addLowButton(atlas, "readyBtn"_game2, 132, 696, true, [this] { gotoReady(); });
    addLowButton(atlas, "charShopBtn"_game2, 378, 690, true, [this] { openCharShop(); });
    addLowButton(atlas, "inviteBtn"_game2, 300, 622, false, [this] {
        openInvite();
    })->setScale(0.8f);
    addLowButton(atlas, "mailBtn"_game2, 384, 622, false, [this] { openMail(); })->setScale(0.8f);
    addNewMailIcon(atlas, 438, 618);
    // Registered last because setRank() uses _board without a null check.
    RankMgr::getInstance().setInRank(this);
}

// LobbyScreen::initialize() sets the mode only after enter(), and not on a restart, so survival is
// set here before the board starts.
void InRank::enter() {
    MyDataMgr::getInstance().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
    _board->init();
    _timeTxt->setText(EvtMgr::getInstance().getRankLimitTime());
}

void InRank::disposeTemporarily() {
    LobbyScreen::disposeTemporarily();
    // _board is still null if the screen is hidden before it was drawn.
    if (_board) _board->destroy();
}

// The player's score is not used; the board takes only the type, list and rank.
void InRank::setRank(const std::string& type, const std::vector<RankData>& list, int myRank, int) {
    _board->setRank(type, list, myRank);
}

}  // namespace tolka

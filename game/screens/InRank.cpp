#include "game/screens/InRank.h"

#include "game/Assets.h"
#include "game/Game.h"
#include "game/manager/MyDataMgr.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"

namespace tolka {

InRank::InRank(Game& game) : LobbyScreen(game, MyDataMgr::MODE_SURVIVAL) {
    setName("InRank");
}

void InRank::build() {
    rt::TextureLibrary& map = Assets::getMapAtlas();
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    add<rt::Image>(map.texture("rankBg0000"))->setName("rankBg");
    add<rt::Image>(map.texture("rankListBg0000"))->setPosition(20, 192);
    add<rt::Image>(atlas.texture("rankTimeBg0000"))->setPosition(12, 634);
    _timeTxt = add<rt::TextField>(196, 36, "", "Verdana", 16, 0xFFFFFF, true);
    _timeTxt->setName("rankTimeTxt");
    _timeTxt->setPosition(50, 634);

    addLowButton(atlas, "rankModeBtn", 6, 706, true,
                 [] { PopMsg::getInstance().init("gotoMission"); });
    addLowButton(atlas, "readyBtn", 132, 696, true, [this] { gotoReady(); });
    addLowButton(atlas, "charShopBtn", 378, 690, true, [this] { openCharShop(); });
    addLowButton(atlas, "inviteBtn", 300, 618, false, [this] { openInvite(); })->setScale(0.8f);
    addLowButton(atlas, "mailBtn", 384, 618, false, [this] { openMail(); })->setScale(0.8f);
    addNewMailIcon(atlas, 438, 614);
}

void InRank::enter() {}

}  // namespace tolka

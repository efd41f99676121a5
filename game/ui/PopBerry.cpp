/*
 * Sells packages of strawberries for rubies. The first init builds the shop, and each init sets
 * the pictures for the language and attaches the listeners that hide takes off again. A tap on a
 * row ends in buyPackage, which either sends the purchase through ConnectMgr or opens the message
 * about charging rubies.
 */
#include "game/ui/PopBerry.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/ChargeObj.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"

namespace tolka {

PopBerry::PopBerry(Game& game) : _game(game) {
    setName("PopBerry");
}

void PopBerry::build() {
    if (_built) return;
    _built = true;
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    auto* bg = add<rt::Image>(atlas.texture("berryBg0000"_game2));
    const float h = bg->height();
    bg->setPosition(-bg->width() / 2, -h / 2);
    _title = add<rt::Image>(atlas.texture("berryTitle0000"_game2));
    _title->setPosition(-_title->width() / 2, -h / 2 - 20);
    // Rows start so that the visible price side lies just right of BUY_FROM_X on the stage.
    const float rowX = BUY_FROM_X + 14 - 224 - 240;
    // rowX works out as 246 + 14 - 224 - 240 = -204. The row number from the callback goes
    // unchanged to buyPackage, which counts from 1.
    _rows = ChargeObj::addRows(*this, ChargeObj::LOOK_BERRY, BUY_FROM_X, rowX, -h / 2 + 44,
                               PACKAGES, "berryRow", [this](int row) { buyPackage(row); });
    _close = add<rt::Button>(atlas.texture("closeBtn0000"_game2));
    _close->setName("berryClose");
    _close->setPosition(-_close->width() / 2, h / 2 - _close->height() - 16);
}

void PopBerry::init(const std::any&) {
    build();
    const bool ko = Main::LANG == "ko";
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _title->setTexture(atlas.texture(ko ? "berryTitle0000"_game2 : "berryTitle0001"_game2));
    _close->setUpState(atlas.texture(ko ? "closeBtn0000"_game2 : "closeBtn0001"_game2));
    setVisible(true);
    listen(true);
}

void PopBerry::hide() {
    listen(false);
}

void PopBerry::listen(bool on) {
    for (ChargeObj* row : _rows) row->listen(on);
    // Removed even when switching on, so a second init without a hide between does not leave two
    // close listeners.
    _close->removeEventListeners(rt::Event::TRIGGERED);
    if (on) {
        _close->addEventListener(rt::Event::TRIGGERED,
                                 [this](rt::Event&) { _game.hidePop("berry"); });
    }
}

void PopBerry::buyPackage(int package) {
    // Guards the table access below, where package 1 is entry 0.
    if (package < 1 || package > ChargeObj::ROWS) return;
    const ChargeObj::Package& p = PACKAGES[package - 1];
    // Having exactly the price is enough: package 3 costs 30 rubies, so 30 go through and 29 bring
    // up the message.
    if (p.ruby > MyDataMgr::getInstance().ruby()) {
        PopMsg::getInstance().init("link_rubycharge");
        return;
    }
    // Neither rubies nor strawberries are changed here; only the request is made.
    ConnectMgr::getInstance().buyBerry(package, p.amount);
}

}  // namespace tolka

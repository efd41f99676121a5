/*
 * Offers to buy a continue with rubies and reports the choice through two callbacks. drawScreen
 * builds the art once with dead buttons, and init shows the popup and brings them to life.
 * Cancelling hides the popup and ends the game at once. Accepting checks the ruby count, then
 * passes this popup to ConnectMgr; the game goes on only when afterBuyItem is told of success.
 */
#include "game/ui/PopContinue.h"

#include <utility>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"

namespace tolka {

PopContinue::PopContinue(Game& game, Choices choices) : _game(game), _choices(std::move(choices)) {
    setName("PopContinue");
    setPosition(240, 400);
}

void PopContinue::drawScreen() {
    // The guard keeps a second call from adding another set of children and listeners; the screen
    // handler below it is made on each call.
    if (!_drawn) {
        _drawn = true;
        const bool ko = Main::LANG == "ko";
        auto& atlas = Assets::getAtlas2();
        auto* panel = add<rt::Image>(atlas.texture("popContinue0000"_game2));
        setPivot(panel->width() / 2, panel->height() / 2);
        _ok = add<rt::Button>(atlas.texture(ko ? "okBtn0000"_game2 : "okBtn0001"_game2));
        _ok->setName("continueOk");
        _ok->setPosition(36, 321);
        _ok->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressOk(); });
        _cancel =
            add<rt::Button>(atlas.texture(ko ? "cancelBtn0000"_game2 : "cancelBtn0001"_game2));
        _cancel->setName("continueCancel");
        _cancel->setPosition(193, 321);
        _cancel->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressCancel(); });
        _text = add<rt::TextField>(
            266, 75,
            Main::text("과일 먹기와 피버 10초를 5루비에 사용가능합니다.\n사용할까요?",
                       "In 5 Ruby, you can use 'Remove the Fruits' and 'Fever Mode 10 Sec'.  Do "
                       "you want?"),
            "Verdana", ko ? 20 : 16, 0x3D1707);
        _text->setPosition(56, 220);
        respond(false);
    }
    _game.makeScreenHandler(this);
}

// Both pointers are null until drawScreen has run, so the buttons must be built before this is
// called.
void PopContinue::respond(bool on) {
    _ok->setTouchable(on);
    _cancel->setTouchable(on);
}

void PopContinue::init(const std::any&) {
    if (!_drawn) drawScreen();
    setVisible(true);
    SoundMgr::getInstance().playCSound(SoundMgr::C_WARN);
    respond(true);
}

void PopContinue::hide() {
    respond(false);
}

void PopContinue::pressOk() {
    // With a price of 5, a count of 5 goes on to the request, while 4 opens the charge message and
    // leaves this popup as it was.
    if (MyDataMgr::getInstance().ruby() < PRICE_RUBY) {
        PopMsg::getInstance().init("link_rubycharge");
        return;
    }
    ConnectMgr::getInstance().continueItem(*this);
}

void PopContinue::pressCancel() {
    _game.hidePop("continue");
    _choices.endGame();
}

void PopContinue::afterBuyItem(bool success) {
    // A failed purchase leaves the popup open with its buttons still enabled, so the player can
    // press OK again or cancel.
    if (!success) {
        PopMsg::getInstance().init("buy_fail");
        return;
    }
    _game.hidePop("continue");
    _choices.continueGame();
}

}  // namespace tolka

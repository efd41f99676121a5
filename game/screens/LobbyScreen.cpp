#include "game/screens/LobbyScreen.h"

#include "game/Game.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/LowBtnObj.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

namespace tolka {

LobbyScreen::LobbyScreen(Game& game, std::uint32_t background, int mode, std::string modeKey)
    : _game(game), _background(background), _mode(mode), _modeKey(std::move(modeKey)) {}

void LobbyScreen::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        add<rt::Quad>(480, 800, _background);
        _headline = add<rt::TextField>(440, 60, "", "Verdana", 26, 0xFFFFFF, true);
        _headline->setPosition(20, 380);
        _lowBtn = add<LowBtnObj>(_game, _modeKey, [this] {
            MyDataMgr::getInstance().setNowGameMode(_mode);
            choosePlay();
            _game.showReady(true);
        });
    }
    _game.makeScreenHandler(this);
}

void LobbyScreen::initialize() {
    if (!_drawn) drawScreen();
    setVisible(true);
    _headline->setText(headline());
    _lowBtn->listen(true);
    showLowBtn(false);
    SoundMgr::getInstance().playMusic(0);
    MyDataMgr& data = MyDataMgr::getInstance();
    if (data.restartFlag()) {
        // Restart keeps the mode and stage of the game just left.
        data.setRestartFlag(false);
        gotoReady(false);
    } else {
        data.setNowGameMode(_mode);
        _game.initPrePopup();
    }
}

void LobbyScreen::disposeTemporarily() {
    setVisible(false);
    if (_lowBtn) _lowBtn->listen(false);
}

void LobbyScreen::gotoReady(bool animated) {
    hideLowBtn();
    _game.showReady(animated);
}

void LobbyScreen::showLowBtn(bool animated) {
    if (_lowBtn) _lowBtn->show(animated);
}

void LobbyScreen::hideLowBtn() {
    if (_lowBtn) _lowBtn->hide();
}

}  // namespace tolka

#include "game/screens/InRank.h"

#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/LowBtnObj.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

namespace tolka {

InRank::InRank(Game& game) : _game(game) {
    setName("InRank");
}

void InRank::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        add<rt::Quad>(480, 800, 0x6A3FB5);
        _stageTxt = add<rt::TextField>(440, 60, "", "Verdana", 26, 0xFFFFFF, true);
        _stageTxt->setPosition(20, 380);
        _lowBtn = add<LowBtnObj>(_game, "gotoMission", [this] {
            MyDataMgr::getInstance().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
            _game.showReady(true);
        });
    }
    _game.makeScreenHandler(this);
}

void InRank::initialize() {
    if (!_drawn) drawScreen();
    setVisible(true);
    MyDataMgr& data = MyDataMgr::getInstance();
    _stageTxt->setText(std::string(Main::text("최고 점수 ", "Best ")) +
                       std::to_string(data.mySuvScore()));
    _lowBtn->listen(true);
    showLowBtn(false);
    SoundMgr::getInstance().playMusic(0);
    if (data.restartFlag()) {
        data.setRestartFlag(false);
        gotoReady(false);
    } else {
        data.setNowGameMode(MyDataMgr::MODE_SURVIVAL);
        _game.initPrePopup();
    }
}

void InRank::disposeTemporarily() {
    setVisible(false);
    if (_lowBtn) _lowBtn->listen(false);
}

void InRank::gotoReady(bool animated) {
    hideLowBtn();
    _game.showReady(animated);
}

void InRank::showLowBtn(bool animated) {
    if (_lowBtn) _lowBtn->show(animated);
}

void InRank::hideLowBtn() {
    if (_lowBtn) _lowBtn->hide();
}

}  // namespace tolka

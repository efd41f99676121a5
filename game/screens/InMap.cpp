#include "game/screens/InMap.h"

#include <algorithm>
#include <string>

#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/LowBtnObj.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

namespace tolka {

InMap::InMap(Game& game) : _game(game) {
    setName("InMap");
}

void InMap::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        add<rt::Quad>(480, 800, 0x3C8DD9);
        _stageTxt = add<rt::TextField>(440, 60, "", "Verdana", 26, 0xFFFFFF, true);
        _stageTxt->setPosition(20, 380);
        // The play button starts the furthest open stage.
        _lowBtn = add<LowBtnObj>(_game, "gotoSurvival", [this] {
            MyDataMgr& data = MyDataMgr::getInstance();
            data.setNowGameMode(MyDataMgr::MODE_MISSION);
            data.setNowGameStage(std::min(data.myStage(), MyDataMgr::MAX_STAGE - 1));
            _game.showReady(true);
        });
    }
    _game.makeScreenHandler(this);
}

void InMap::initialize() {
    if (!_drawn) drawScreen();
    setVisible(true);
    MyDataMgr& data = MyDataMgr::getInstance();
    const int stage = std::min(data.myStage(), MyDataMgr::MAX_STAGE - 1) + 1;
    _stageTxt->setText(Main::LANG == "ko" ? "스테이지 " + std::to_string(stage)
                                          : "Stage " + std::to_string(stage));
    _lowBtn->listen(true);
    showLowBtn(false);
    SoundMgr::getInstance().playMusic(0);
    if (data.restartFlag()) {
        data.setRestartFlag(false);
        gotoReady(false);
    } else {
        data.setNowGameMode(MyDataMgr::MODE_MISSION);
        _game.initPrePopup();
    }
}

void InMap::disposeTemporarily() {
    setVisible(false);
    if (_lowBtn) _lowBtn->listen(false);
}

void InMap::gotoReady(bool animated) {
    hideLowBtn();
    _game.showReady(animated);
}

void InMap::showLowBtn(bool animated) {
    if (_lowBtn) _lowBtn->show(animated);
}

void InMap::hideLowBtn() {
    if (_lowBtn) _lowBtn->hide();
}

}  // namespace tolka

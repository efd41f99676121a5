#include "game/ui/PopExit.h"

#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/SoundMgr.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

namespace tolka {

PopExit::PopExit(std::function<void()> onQuit) : _onQuit(std::move(onQuit)) {
    setName("PopExit");
    // Wide enough to cover the stage from the centre, whatever the letterbox.
    auto* backdrop = add<rt::Quad>(1600, 1600, 0x000000);
    backdrop->setPosition(-800, -800);
    backdrop->setAlpha(0.7f);
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    auto* background = add<rt::Image>(atlas.texture("popBg0000"));
    const float h = background->height();
    background->setPosition(-background->width() / 2, -h / 2);
    _msgTxt = add<rt::TextField>(320, 120, "", "Verdana", 18, 0x3A2A1A, true);
    _msgTxt->setPosition(-160, -h / 2 + 30);
    _okBtn = add<rt::Button>(atlas.texture("okBtn0000"));
    _okBtn->setName("exitOk");
    _cancelBtn = add<rt::Button>(atlas.texture("cancelBtn0000"));
    _cancelBtn->setName("exitCancel");
    const float y = h / 2 - _okBtn->height() - 24;
    _okBtn->setPosition(-_okBtn->width() - 12, y);
    _cancelBtn->setPosition(12, y);
    setVisible(false);
}

void PopExit::listen(bool on) {
    _okBtn->removeEventListeners(rt::Event::TRIGGERED);
    _cancelBtn->removeEventListeners(rt::Event::TRIGGERED);
    if (!on) return;
    _okBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        if (_onQuit) _onQuit();
    });
    _cancelBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
        close();
    });
}

void PopExit::init() {
    if (visible()) {
        close();
        return;
    }
    const bool ko = Main::LANG == "ko";
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _okBtn->setUpState(atlas.texture(ko ? "okBtn0000" : "okBtn0001"));
    _cancelBtn->setUpState(atlas.texture(ko ? "cancelBtn0000" : "cancelBtn0001"));
    _msgTxt->setText(ko ? "게임을 종료하시겠습니까?" : "Do you want to quit the game?");
    if (_main) _main->touchableGame(false);
    listen(true);
    setVisible(true);
    SoundMgr::getInstance().playCSound(SoundMgr::C_WARN);
}

void PopExit::close() {
    listen(false);
    if (_main) _main->touchableGame(true);
    setVisible(false);
}

}  // namespace tolka

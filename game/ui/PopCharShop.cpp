#include "game/ui/PopCharShop.h"

#include "game/Game.h"
#include "game/manager/CharMgr.h"
#include "game/ui/PopCharDesc.h"
#include "game/ui/PopCharUse.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/TextField.h"

namespace tolka {

PopCharShop::PopCharShop(Game& game)
    : PopPanel("캐릭터 상점", "Characters", [&game] { game.hideCharShop(); }), _game(game) {
    setName("PopCharShop");
    setPosition(240, 400);
}

PopCharShop::~PopCharShop() {
    if (_drawn) CharMgr::getInstance().setPopCharShop(nullptr);
}

void PopCharShop::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        _desc = add<PopCharDesc>();
        _use = add<PopCharUse>();
        _slotTxt = add<rt::TextField>(300, 30, "", "Verdana", 16, 0x3A2A1A, true);
        _slotTxt->setName("slotTxt");
        _slotTxt->setPosition(-150, -40);
        CharMgr::getInstance().setPopCharShop(this);
    }
    _game.makeScreenHandler(this);
}

void PopCharShop::init(const std::any& data) {
    if (!_drawn) drawScreen();
    const bool* animated = std::any_cast<bool>(&data);
    PopPanel::init(data);
    const CharMgr& chars = CharMgr::getInstance();
    _slotsAtOpening[0] = chars.getUsedChar(0);
    _slotsAtOpening[1] = chars.getUsedChar(1);
    rt::Scheduler& scheduler = rt::Scheduler::shared();
    scheduler.removeTweens(this);
    if (!animated || *animated) {
        setScale(0.5f);
        scheduler.tween(this, rt::seconds(0.3), rt::Easing::easeOutBack)->scaleTo(1);
    } else {
        setScale(1);
    }
    updateUsedChar();
}

void PopCharShop::hide() {
    PopPanel::hide();
    rt::Scheduler& scheduler = rt::Scheduler::shared();
    scheduler.removeTweens(this);
    scheduler.tween(this, rt::seconds(0.3), rt::Easing::easeIn)->scaleTo(0.3f).onComplete([this] {
        destroy();
    });
}

void PopCharShop::updateUsedChar() {
    if (!_slotTxt) return;
    const CharMgr& chars = CharMgr::getInstance();
    auto slotText = [](int value) {
        return value >= 0 ? "#" + std::to_string(value) : value == CharMgr::SLOT_LOCKED ? "X" : "-";
    };
    _slotTxt->setText(slotText(chars.getUsedChar(0)) + "  |  " + slotText(chars.getUsedChar(1)));
}

void PopCharShop::showBuyCharDesc() {
    if (_desc) _desc->init(std::any(-2));
}

}  // namespace tolka

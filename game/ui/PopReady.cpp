#include "game/ui/PopReady.h"

#include "game/Game.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/MyDataMgr.h"
#include "game/objects/LabelBtnObj.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Image.h"

namespace tolka {

PopReady::PopReady(Game& game)
    : PopPanel("아이템 선택", "Items", [&game] { game.hideReady(); }), _game(game) {
    setName("PopReady");
    setPosition(240, 400);
}

void PopReady::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        _startBtn = add<LabelBtnObj>(160, 56, "START");
        _startBtn->setName("startBtn");
        _startBtn->setPosition(-80, -28);
    }
    _game.makeScreenHandler(this);
}

void PopReady::init(const std::any& data) {
    if (!_drawn) drawScreen();
    const bool* animated = std::any_cast<bool>(&data);
    PopPanel::init(data);
    _activeItems.fill(false);
    _startBtn->setLabel(Main::text("시작", "START"));
    _startBtn->removeEventListeners(rt::Event::TRIGGERED);
    _startBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { start(); });
    rt::Scheduler& scheduler = rt::Scheduler::shared();
    scheduler.removeTweens(this);
    if (!animated || *animated) {
        setScale(0.3f);
        scheduler.tween(this, rt::seconds(0.3), rt::Easing::easeOutBack)->scaleTo(1);
    } else {
        setScale(1);
    }
}

void PopReady::hide() {
    PopPanel::hide();
    if (_startBtn) _startBtn->removeEventListeners(rt::Event::TRIGGERED);
    rt::Scheduler& scheduler = rt::Scheduler::shared();
    scheduler.removeTweens(this);
    scheduler.tween(this, rt::seconds(0.3), rt::Easing::easeInBack)
        ->scaleTo(0.3f)
        .onComplete([this] { destroy(); });
}

bool PopReady::getActiveItem(int index) const {
    return index >= 0 && index < ITEM_COUNT && _activeItems[index];
}

void PopReady::setActiveItem(int index, bool active) {
    if (index >= 0 && index < ITEM_COUNT) _activeItems[index] = active;
}

void PopReady::start() {
    if (_startRequest) {
        _startRequest();
        return;
    }
    const bool survival = MyDataMgr::getInstance().nowGameMode() == MyDataMgr::MODE_SURVIVAL;
    NavigationEvent::send(*this, survival ? "rankToGame" : "mapToGame");
}

}  // namespace tolka

#include "game/ui/TopInter.h"

#include <algorithm>
#include <string>

#include "game/Game.h"
#include "game/Main.h"
#include "game/events/RecordEvent.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/objects/LabelBtnObj.h"
#include "game/objects/NumObj.h"
#include "game/objects/NumObjM.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/anim/Timer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

namespace tolka {

namespace {

constexpr const char* TITLES_KO[4] = {"서바이벌 랭킹", "도전 모드", "아이템 선택", "캐릭터 상점"};
constexpr const char* TITLES_EN[4] = {"Ranking", "Challenge", "Items", "Characters"};
// The popup each button opens, left to right.
constexpr const char* BUTTON_POPS[4] = {"gold", "ruby", "berry", "setup"};
constexpr const char* BUTTON_LABELS_KO[4] = {"+", "+", "+", "설정"};
constexpr const char* BUTTON_LABELS_EN[4] = {"+", "+", "+", "SET"};

}  // namespace

TopInter::TopInter(Game& game) : _game(game) {
    setName("TopInter");
    setVisible(false);
}

TopInter::~TopInter() {
    if (_drawn) MyDataMgr::getInstance().events().removeEventListener(_recordListener);
}

void TopInter::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        add<rt::Quad>(480, 96, 0x2B1B4A)->setAlpha(0.85f);
        _level = add<NumObjM>(0);
        _level->setPosition(30, 26);
        _gold = add<NumObj>(6, 0, false);
        _gold->setPosition(70, 12);
        _ruby = add<NumObj>(5, 0, false);
        _ruby->setPosition(230, 12);
        _berry = add<NumObjM>(0);
        _berry->setPosition(30, 64);
        _countdown = add<rt::TextField>(80, 22, "", "Verdana", 14, 0xFFFFFF, true);
        _countdown->setPosition(60, 54);
        _max = add<rt::TextField>(80, 22, "MAX", "Verdana", 14, 0xFFD84A, true);
        _max->setPosition(60, 54);
        _titleTxt = add<rt::TextField>(200, 30, "", "Verdana", 20, 0xFFFFFF, true);
        _titleTxt->setPosition(170, 56);
        // The setup button leaves the corner to the ad-free button.
        const float buttonX[4] = {190, 340, 130, 362};
        const float buttonY[4] = {8, 8, 56, 52};
        for (int i = 0; i < 4; ++i) {
            _buttons[i] = add<LabelBtnObj>(i == 3 ? 44 : 36, 32, BUTTON_LABELS_EN[i], 0xE8743B);
            _buttons[i]->setName(std::string("topBtn_") + BUTTON_POPS[i]);
            _buttons[i]->setPosition(buttonX[i], buttonY[i]);
        }
        _timer = std::make_unique<rt::Timer>(Main::runtime().scheduler(), 1000);
        _timer->setOnTick([this] { berryTimerHandler(); });
        _recordListener = MyDataMgr::getInstance().events().on<RecordEvent>(
            RecordEvent::CHANGED, [this](RecordEvent& event) {
                update(event.goldOffset());
                berryTimerHandler();
            });
    }
    _game.makeScreenHandler(this);
}

void TopInter::init() {
    if (!_drawn) drawScreen();
    setVisible(true);
    for (int i = 0; i < 4; ++i) {
        _buttons[i]->removeEventListeners(rt::Event::TRIGGERED);
        _buttons[i]->setLabel(Main::text(BUTTON_LABELS_KO[i], BUTTON_LABELS_EN[i]));
        const std::string pop = BUTTON_POPS[i];
        _buttons[i]->addEventListener(rt::Event::TRIGGERED,
                                      [this, pop](rt::Event&) { _game.showPop(pop); });
    }
    update();
    const MyDataMgr& data = MyDataMgr::getInstance();
    berryTimerHandler();
    if (data.berryPlus() <= 0 && now() < data.berryFullTime()) _timer->start();
}

void TopInter::destroy() {
    setVisible(false);
    if (!_drawn) return;
    for (LabelBtnObj* button : _buttons) button->removeEventListeners(rt::Event::TRIGGERED);
    _timer->stop();
}

void TopInter::changeTitle(int title, bool animate) {
    _title = title;
    if (!_titleTxt) return;
    const int index = title < 0 || title > 3 ? 0 : title;
    _titleTxt->setText(Main::LANG == "ko" ? TITLES_KO[index] : TITLES_EN[index]);
    if (animate) {
        rt::Scheduler& scheduler = Main::runtime().scheduler();
        scheduler.removeTweens(_titleTxt);
        _titleTxt->setScale(0.3f);
        scheduler.tween(_titleTxt, rt::seconds(0.3), rt::Easing::easeOutBack)->scaleTo(1);
    }
}

void TopInter::update(int goldOffset) {
    if (!_drawn) return;
    const MyDataMgr& data = MyDataMgr::getInstance();
    _level->setNum(data.level());
    _gold->setNum(std::max(data.gold() - goldOffset, 0));
    _ruby->setNum(data.ruby());
}

long long TopInter::now() const {
    return EvtMgr::getInstance().getSvrTime();
}

void TopInter::showFull(bool stopTimer) {
    if (stopTimer && _timer) _timer->stop();
    if (_countdown) _countdown->setVisible(false);
    if (_max) _max->setVisible(true);
}

void TopInter::berryTimerHandler() {
    const MyDataMgr& data = MyDataMgr::getInstance();
    const long long current = now();
    _berryNum = data.berryCount(current);
    if (data.berryPlus() > 0) {
        showFull(false);
    } else if (current < data.berryFullTime()) {
        _calcT = static_cast<int>(data.berryFullTime() - current);
        const int rest =
            static_cast<int>(rules::Strawberries().secondsToNext(data.berries(), current));
        const int seconds = rest % 60;
        if (_countdown) {
            _countdown->setText(std::to_string(rest / 60) + ":" + (seconds < 10 ? "0" : "") +
                                std::to_string(seconds));
            _countdown->setVisible(true);
        }
        if (_max) _max->setVisible(false);
    } else {
        showFull(true);
    }
    if (_berry) _berry->setNum(_berryNum);
}

bool TopInter::maxShown() const {
    return _max && _max->visible();
}

bool TopInter::timerRunning() const {
    return _timer && _timer->running();
}

}  // namespace tolka

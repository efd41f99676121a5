/*
 * Keeps the top bar in step with the player's record. A record change calls update for level, gold
 * and rubies and berryTimerHandler for the strawberries, while a one-second timer calls only the
 * latter to move the countdown. drawScreen builds the widgets, the timer and the record listener
 * once; init shows the bar, wires the buttons to Game's popups and starts the timer if
 * strawberries are still growing. destroy hides the bar, unwires the buttons and stops the timer
 * but keeps the widgets, and the record listener stays until the destructor.
 */
#include "game/ui/TopInter.h"

#include <algorithm>
#include <string>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/events/RecordEvent.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/objects/NumObj.h"
#include "game/objects/NumObjM.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/anim/Timer.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"

namespace tolka {

namespace {

// The popup each button opens, left to right: three pills, then the gear, which leaves the
// corner to the ad-free button.
constexpr const char* BUTTON_POPS[4] = {"berry", "gold", "ruby", "setup"};
// Indexed like BUTTON_POPS: the three pills share the top row, and the gear sits 40 lower.
constexpr float BUTTON_X[4] = {4, 138, 272, 352};
constexpr float BUTTON_Y[4] = {6, 6, 6, 46};
// A pill's number stands between its icon and its add badge.
constexpr float PILL_ICON = 34;
constexpr float PILL_BADGE = 34;
// The ribbon's frames: the four titles in Korean, then the same four in English.
constexpr int TITLE_COUNT = 4;
constexpr float LEVEL_STAR_SCALE = 0.7f;
constexpr float LEVEL_DIGIT_SCALE = 0.75f;

// Unscaled digit heights, used to centre the numbers vertically; they must match the styles passed
// when the numbers are created.
constexpr float PILL_DIGIT_HEIGHT = 22;   // NumObj style 1
constexpr float COUNT_DIGIT_HEIGHT = 26;  // NumObjM style 1

// The room between a pill's icon and its add badge.
float pillRoom(const rt::Button& pill) {
    // A pill 128 wide, for instance, leaves 128 - 34 - 34 = 60 for its number.
    return pill.width() - PILL_ICON - PILL_BADGE;
}
float pillMiddle(const rt::Button& pill) {
    return pill.x() + PILL_ICON + pillRoom(pill) / 2;
}

// Centres the digits shown in the pill's room, smaller when they would not fit.
void centreOnPill(NumObj& number, const rt::Button& pill) {
    const float shown = number.shownWidth();
    // Shrinks but never enlarges: digits 80 wide in a room of 60 get the scale 0.75, while digits
    // 40 wide stay at 1.
    const float scale = std::min(1.0f, pillRoom(pill) / shown);
    number.setScale(scale);
    // The visible digits are taken to fill the right end of the number's full width, so their
    // middle lies at fullWidth - shown / 2. With 120 in full and 40 shown that is 100, and the
    // object is placed 100 to the left of the pill's middle, times the scale.
    number.setPosition(pillMiddle(pill) - (number.fullWidth() - shown / 2) * scale,
                       pill.y() + (pill.height() - PILL_DIGIT_HEIGHT * scale) / 2);
}

}  // namespace

TopInter::TopInter(Game& game) : _game(game) {
    setName("TopInter");
    setVisible(false);
}

TopInter::~TopInter() {
    // The listener sits on a singleton's dispatcher and captures this object, so it has to go with
    // it. It exists only once the bar has been drawn.
    if (_drawn) MyDataMgr::getInstance().events().removeEventListener(_recordListener);
}

// Builds on the first call only, but reports to Game on every call, including the one init makes
// when nothing has been drawn.
void TopInter::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        rt::TextureLibrary& atlas = Assets::getAtlas2();
        add<rt::Image>(atlas.texture("topBg0000"_game2));
        const rt::TexturePtr faces[4] = {
            atlas.texture("topBerryBtn0000"_game2), atlas.texture("topGoldBtn0000"_game2),
            atlas.texture("topRubyBtn0000"_game2), atlas.texture("topSetupBtn0000"_game2)};
        for (int i = 0; i < 4; ++i) {
            _buttons[i] = add<rt::Button>(faces[i]);
            _buttons[i]->setName(std::string("topBtn_") + BUTTON_POPS[i]);
            _buttons[i]->setPosition(BUTTON_X[i], BUTTON_Y[i]);
        }
        // Numbers take no touches, so a tap on one is a tap on its pill.
        _berry = add<NumObjM>(1);
        _berry->setTouchable(false);
        _berry->setPosition(pillMiddle(*_buttons[0]),
                            _buttons[0]->y() + (_buttons[0]->height() - COUNT_DIGIT_HEIGHT) / 2);
        // Gold and rubies get no position here: their place depends on how many digits show, so
        // update centres them after each change.
        _gold = add<NumObj>(6, 1, false);
        _gold->setName("topGoldNum");
        _gold->setTouchable(false);
        _ruby = add<NumObj>(5, 1, false);
        _ruby->setName("topRubyNum");
        _ruby->setTouchable(false);
        // The level in its star, the strawberries' countdown (or MAX) beside it.
        auto* star = add<rt::Image>(atlas.texture("topLevel0000"_game2));
        star->setScale(LEVEL_STAR_SCALE);
        star->setPosition(8, 46);
        _level = add<NumObjM>(1);
        _level->setTouchable(false);
        _level->setScale(LEVEL_DIGIT_SCALE);
        // A little below the star's centre, where its body is widest.
        _level->setPosition(
            star->x() + star->width() / 2,
            star->y() + (star->height() - COUNT_DIGIT_HEIGHT * LEVEL_DIGIT_SCALE) / 2 + 2);
        _countdown = add<rt::TextField>(70, 24, "", "Verdana", 16, 0xFFFFFF, true);
        _countdown->setPosition(54, 56);
        _max = add<rt::Image>(atlas.texture("topMax0000"_game2));
        _max->setPosition(62, 57);
        _titleFrames = atlas.frames("topTitle"_game2);
        _titleRibbon = add<rt::Image>(_titleFrames.front());
        _titleRibbon->setName("topTitle");
        // The pivot at the ribbon's middle lets changeTitle scale it in from its centre.
        _titleRibbon->setPivot(_titleRibbon->width() / 2, _titleRibbon->height() / 2);
        _titleRibbon->setPosition(240, 68);
        // Only created here; init decides whether it has anything to count.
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
        // init may run again without a destroy between, and a handler left in place would open the
        // popup twice for one tap.
        _buttons[i]->removeEventListeners(rt::Event::TRIGGERED);
        const std::string pop = BUTTON_POPS[i];
        _buttons[i]->addEventListener(rt::Event::TRIGGERED,
                                      [this, pop](rt::Event&) { _game.showPop(pop); });
    }
    update();
    const MyDataMgr& data = MyDataMgr::getInstance();
    berryTimerHandler();
    // The same condition under which berryTimerHandler shows a countdown: no extra strawberries,
    // and the time of the full stock still ahead. Otherwise MAX stands and no tick is needed.
    if (data.berryPlus() <= 0 && now() < data.berryFullTime()) _timer->start();
}

void TopInter::destroy() {
    setVisible(false);
    // Before the first draw the buttons and the timer are still null.
    if (!_drawn) return;
    for (rt::Button* button : _buttons) button->removeEventListeners(rt::Event::TRIGGERED);
    _timer->stop();
}

void TopInter::changeTitle(int title, bool animate) {
    _title = title;
    if (!_titleRibbon) return;
    // A title out of range falls back to the first. In English title 2 becomes frame 2 + 4 = 6; in
    // Korean title 7 becomes frame 0.
    const int index = title < 0 || title >= TITLE_COUNT ? 0 : title;
    _titleRibbon->setTexture(_titleFrames.at(index + (Main::LANG == "ko" ? 0 : TITLE_COUNT)));
    if (animate) {
        rt::Scheduler& scheduler = Main::runtime().scheduler();
        // An earlier bounce still running would overwrite the small starting scale.
        scheduler.removeTweens(_titleRibbon);
        _titleRibbon->setScale(0.3f);
        scheduler.tween(_titleRibbon, rt::seconds(0.3), rt::Easing::easeOutBack)->scaleTo(1);
    }
}

void TopInter::update(int goldOffset) {
    if (!_drawn) return;
    const MyDataMgr& data = MyDataMgr::getInstance();
    _level->setNum(data.level());
    // The offset is gold to be shown as already spent, and the display stops at zero: 500 gold
    // with an offset of 900 shows 0, not -400. The record itself is not touched.
    _gold->setNum(std::max(data.gold() - goldOffset, 0));
    _ruby->setNum(data.ruby());
    centreOnPill(*_gold, *_buttons[1]);
    centreOnPill(*_ruby, *_buttons[2]);
}

// Server time drives both the count and the countdown, so the two always rest on the same clock.
long long TopInter::now() const {
    return EvtMgr::getInstance().getSvrTime();
}

// Shows MAX in place of the countdown. The null checks allow a call before anything is drawn.
void TopInter::showFull(bool stopTimer) {
    if (stopTimer && _timer) _timer->stop();
    if (_countdown) _countdown->setVisible(false);
    if (_max) _max->setVisible(true);
}

// Works out the count and picks one of three displays: MAX while there are extra strawberries, a
// countdown while the stock is still growing, and MAX with the timer stopped once it is full. It
// serves the timer tick, record changes and init alike.
void TopInter::berryTimerHandler() {
    const MyDataMgr& data = MyDataMgr::getInstance();
    const long long current = now();
    _berryNum = data.berryCount(current);
    if (data.berryPlus() > 0) {
        showFull(false);
    } else if (current < data.berryFullTime()) {
        // Time until the whole stock is full, while rest below is only the time until the next
        // strawberry, which is what the countdown shows.
        _calcT = static_cast<int>(data.berryFullTime() - current);
        const int rest =
            static_cast<int>(rules::Strawberries().secondsToNext(data.berries(), current));
        // Seconds are padded to two digits: a rest of 125 gives 125 / 60 = 2 and 125 % 60 = 5,
        // shown as "2:05".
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

// False as well before the first draw, when there is no timer yet.
bool TopInter::timerRunning() const {
    return _timer && _timer->running();
}

}  // namespace tolka

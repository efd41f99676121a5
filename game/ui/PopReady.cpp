/*
 * Drives the popup shown before a game, where the player picks items for gold and starts.
 * drawScreen builds the parts once, init resets them for the current mode and opens the popup, and
 * hide tweens it away and calls destroy when the panel's tween ends. A touch on a cell goes
 * through onCellTouch to selectItem, which describes the item and, if the gold suffices, switches
 * it on. The choice lives in _activeItems, and selectedPrice sums it anew for the gold check,
 * MyDataMgr::update and the start request.
 */
#include "game/ui/PopReady.h"

#include <algorithm>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/manager/TipMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/ItemObj.h"
#include "game/objects/PlayArt.h"
#include "game/ui/PopMsg.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {

namespace {

constexpr double POP_TIME = 0.3;
constexpr float OPEN_SCALE = 0.5f;
constexpr float CLOSE_SCALE = 0.3f;
// Equal to the backdrop's height, so a button at this y lies just below it.
constexpr float HIDDEN_Y = 800;
// The panel's centre; the top bar stays clear above it.
constexpr float PANEL_X = 240;
constexpr float PANEL_Y = 384;
constexpr float CELL_TOP = 156;
// Steps from one cell's edge to the next, not the free space between them. Cell 5 falls in column
// 1 of row 1, at left + 106 and 156 + 126 = 282.
constexpr float CELL_GAP = 106;
constexpr float ROW_GAP = 126;
constexpr std::uint32_t INK = 0x5A3A1A;

struct ItemText {
    const char* koName;
    const char* enName;
    const char* ko;
    const char* en;
};

// Indexed by item number, so the rows must follow the order of the item constants. Leaving out a
// row still compiles but gives the last item null pointers.
constexpr ItemText ITEM_TEXTS[PopReady::CELL_COUNT] = {
    {"고정", "Fix", "과일을 지정한 위치에\n고정시킵니다.",
     "It makes the Fruit keep in the selected area."},
    {"제거", "Remove", "더 이상 움직일 공간이 없을 때 일정\n 영역의 과일을 제거합니다.",
     "When there is no more space to move, remove the Fruit of a certain area."},
    {"콤보 시간", "Combo time", "콤보판정 시간이 30% 증가되어\n 콤보가 쉬워집니다.",
     "Combo Decision Time is increased.(30%)"},
    {"최대 시간", "Max time", "게임 최대시간을 10초 늘려줍니다.",
     "The Maximum Time of the game is increased.(10 Sec)"},
    {"시작 과일", "Start fruit", "시작시에 구입한 과일이\n 주어집니다.",
     "When you start the game, this fruit will be given."},
    {"피버", "Fever",
     "피버모드로 가기 위한 콤보수가\n 반으로 줄어들어 빠르게 피버\n 모드까지 갈 수 있습니다.",
     "It makes to cut down half of the combo number for Fever Mode and to help you go faster "
     "to Fever Mode."},
    {"되돌리기", "Undo", "움직임을 1회 되돌립니다.\n(게임중 구매 가능)",
     "It will make restore before once moving. (You can buy and use this item in a game.)"},
    {"패스", "Pass", "움직임 없이 다음 과일이 나옵니다.\n(게임중 구매 가능)",
     "The next Fruit will come out without moving. (You can buy and use this item in a game.)"},
};

rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}

// In the other modes init darkens this item's cell and selectItem then refuses to switch it on.
bool maxTimeOffered(int mode) {
    return mode == MyDataMgr::MODE_SURVIVAL || mode == MyDataMgr::MODE_TIMEATTACK;
}

}  // namespace

PopReady::PopReady(Game& game) : _game(game) {
    setName("PopReady");
}

PopReady::~PopReady() = default;

// The parts are made on the first call only, but the popup registers with makeScreenHandler on
// each call.
void PopReady::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        rt::TextureLibrary& atlas = Assets::getAtlas2();
        _backdrop = add<rt::Quad>(480, 800, 0x000000);
        _backdrop->setName("readyBackdrop");
        _panel = add<rt::Sprite>();
        _panel->setName("readyPanel");
        rt::Image* bg = _panel->add<rt::Image>(atlas.texture("readyBg0000"_game2));
        const float w = bg->width();
        const float h = bg->height();
        // With the pivot in the middle, the opening and closing tweens scale the panel around its
        // centre.
        _panel->setPivot(w / 2, h / 2);
        _panel->setPosition(PANEL_X, PANEL_Y);

        _panel->add<rt::Image>(atlas.texture("readyDescBg0000"_game2))->setPosition(10, 16);
        _bigPicture = _panel->add<rt::Image>(atlas.texture("itemImg0010"_game2));
        _bigPicture->setScale(1.25f);
        _bigPicture->setPosition(24, 26);
        _nameTxt = _panel->add<rt::TextField>(300, 26, "", "Verdana", 19, INK, true);
        _nameTxt->setHAlign(rt::HAlign::Left);
        _nameTxt->setPosition(124, 24);
        _descTxt = _panel->add<rt::TextField>(300, 70, "", "Verdana", 14, INK);
        _descTxt->setName("readyDescTxt");
        _descTxt->setHAlign(rt::HAlign::Left);
        _descTxt->setWordWrap(true);
        _descTxt->setVAlign(rt::VAlign::Top);
        _descTxt->setPosition(124, 52);

        // Centres four columns, which span three steps plus one cell: with w = 440 and cells 92
        // wide, (440 - 410) / 2 leaves 15 on each side.
        const float left = (w - (3 * CELL_GAP + ItemObj::WIDTH)) / 2;
        for (int i = 0; i < CELL_COUNT; ++i) {
            _cells[i] = _panel->add<ItemObj>(*this, i);
            _cells[i]->setPosition(left + CELL_GAP * static_cast<float>(i % 4),
                                   CELL_TOP + ROW_GAP * static_cast<float>(i / 4));
            _cells[i]->on<rt::TouchEvent>(rt::TouchEvent::TOUCH,
                                          [this](rt::TouchEvent& event) { onCellTouch(event); });
        }

        rt::Image* tipBg = _panel->add<rt::Image>(atlas.texture("readyTipBg0000"_game2));
        tipBg->setPosition(10, h - 104);
        tipBg->setWidth(w - 20);
        tipBg->setHeight(56);
        _tipTxt = _panel->add<rt::TextField>(w - 40, 52, "", "Verdana", 13, 0x1E4E8A);
        _tipTxt->setName("readyTipTxt");
        _tipTxt->setWordWrap(true);
        _tipTxt->setPosition(20, h - 102);

        _startBtn = add<rt::Button>(atlas.texture("readyStartBtn0000"_game2));
        _startBtn->setName("readyStartBtn");
        // Only x is fixed here; init sets y, as it depends on whether the opening is animated.
        _startBtn->setX(240 - _startBtn->width() / 2);
        _rankBtn = add<rt::Button>(atlas.texture("misRankBtn0000"_game2));
        _rankBtn->setName("misRankBtn");
        _rankBtn->setX(480 - _rankBtn->width() - 6);
        _backBtn = _panel->add<rt::Button>(atlas.texture("backBtn0000"_game2));
        _backBtn->setName("readyBackBtn");
        _backBtn->setPosition(-10, -14);
        setVisible(false);
    }
    _game.makeScreenHandler(this);
}

void PopReady::init(const std::any& datum) {
    if (!_drawn) drawScreen();
    // Only a bool false opens the popup without animation. No datum, or one of another type such
    // as an int 0, gives the animated opening.
    const bool* flag = std::any_cast<bool>(&datum);
    const bool animated = !flag || *flag;
    setVisible(true);
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _startBtn->setUpState(PlayArt::textTexture(atlas, "readyStartBtn"_game2));
    _rankBtn->setUpState(PlayArt::textTexture(atlas, "misRankBtn"_game2));

    // A closing tween from hide may still be running; left alone, it would shrink the reopened
    // panel and then call destroy on it.
    scheduler().removeTweens(_backdrop);
    scheduler().removeTweens(_panel);
    scheduler().removeTweens(_startBtn);
    scheduler().removeTweens(_rankBtn);
    if (animated) {
        _backdrop->setAlpha(0);
        _panel->setScale(OPEN_SCALE);
        _startBtn->setY(HIDDEN_Y);
        _rankBtn->setY(HIDDEN_Y);
        scheduler().tween(_backdrop, rt::seconds(POP_TIME))->fadeTo(BACKDROP_ALPHA);
        scheduler().tween(_panel, rt::seconds(POP_TIME), rt::Easing::easeOutBack)->scaleTo(1);
        scheduler().tween(_startBtn, rt::seconds(POP_TIME), rt::Easing::easeOutBack)->y(START_Y);
        scheduler().tween(_rankBtn, rt::seconds(POP_TIME), rt::Easing::easeOutBack)->y(RANK_Y);
    } else {
        // The same values the tweens above end on, so both ways of opening give the same final
        // picture.
        _backdrop->setAlpha(BACKDROP_ALPHA);
        _panel->setScale(1);
        _startBtn->setY(START_Y);
        _rankBtn->setY(RANK_Y);
    }

    MyDataMgr& data = MyDataMgr::getInstance();
    const int mode = data.nowGameMode();
    // Each opening starts with nothing chosen, so the update below passes no price.
    _activeItems.fill(false);
    data.update();
    for (ItemObj* cell : _cells) {
        cell->init();
        cell->setActive(false);
        cell->setDark(cell->idx() == MAX_TIME && !maxTimeOffered(mode));
    }
    // Describes this item without choosing it.
    showItem(FIX);
    _rankBtn->setVisible(mode == MyDataMgr::MODE_MISSION);
    const TipMgr& tips = TipMgr::getInstance();
    _tipTxt->setText(mode == MyDataMgr::MODE_TIMEATTACK ? tips.getTimeQuestTip()
                     : mode == MyDataMgr::MODE_BLOCK    ? tips.getBlockQuestTip()
                                                        : tips.getTip());
    listen(true);
}

// The old listeners are removed even when switching on, so repeated openings do not stack them.
// This drops every TRIGGERED listener on the three buttons, including one added from elsewhere.
void PopReady::listen(bool on) {
    for (rt::Button* button : {_startBtn, _rankBtn, _backBtn}) {
        button->removeEventListeners(rt::Event::TRIGGERED);
    }
    for (ItemObj* cell : _cells) cell->setTouchable(on);
    if (!on) return;
    _startBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { start(); });
    _backBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { _game.hideReady(); });
    _rankBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        _game.showPop("misrank", std::any(MyDataMgr::getInstance().nowGameStage()));
    });
}

// Before the first drawScreen the parts do not exist, so there is nothing to close. _activeItems
// is left as it is, so the choice can still be read until the next init clears it.
void PopReady::hide() {
    if (!_drawn) return;
    listen(false);
    scheduler().removeTweens(_backdrop);
    scheduler().removeTweens(_panel);
    scheduler().removeTweens(_startBtn);
    scheduler().removeTweens(_rankBtn);
    scheduler().tween(_backdrop, rt::seconds(POP_TIME), rt::Easing::easeIn)->fadeTo(0);
    // Only this tween carries the completion call, so destroy runs once although four tweens end
    // together.
    scheduler()
        .tween(_panel, rt::seconds(POP_TIME), rt::Easing::easeIn)
        ->scaleTo(CLOSE_SCALE)
        .onComplete([this] { destroy(); });
    scheduler().tween(_startBtn, rt::seconds(POP_TIME), rt::Easing::easeIn)->y(HIDDEN_Y);
    scheduler().tween(_rankBtn, rt::seconds(POP_TIME), rt::Easing::easeIn)->y(HIDDEN_Y);
    // Without a price, as the chosen items no longer count once the popup closes.
    MyDataMgr::getInstance().update();
}

// The cells share this handler, so it looks for the one where a touch began; moves and releases
// find none and change nothing.
void PopReady::onCellTouch(rt::TouchEvent& event) {
    for (ItemObj* cell : _cells) {
        if (event.getTouch(cell, rt::TouchPhase::Began)) {
            selectItem(cell->idx());
            return;
        }
    }
}

// Changes the description area only, not the choice. The item must be a valid cell number, because
// the table access is unchecked.
void PopReady::showItem(int item) {
    _shownItem = item;
    _bigPicture->setTexture(Assets::getAtlas2().frames("itemImg"_game2).at(getItemImgIdx(item)));
    const ItemText& text = ITEM_TEXTS[item];
    _nameTxt->setText(Main::text(text.koName, text.enName));
    _descTxt->setText(Main::text(text.ko, text.en));
}

void PopReady::selectItem(int item) {
    if (item < 0 || item >= CELL_COUNT) return;
    showItem(item);
    // Dark cells and those from ITEM_COUNT on are described but cannot be switched on here.
    if (_cells[item]->dark() || item >= ITEM_COUNT) return;
    MyDataMgr& data = MyDataMgr::getInstance();
    // A chosen item is switched off again without a gold check. Otherwise the gold must cover the
    // earlier choice plus this item: with 500 gold and 300 already chosen, an item for 200 passes
    // and one for 201 does not.
    if (_activeItems[item]) {
        _activeItems[item] = false;
    } else if (data.gold() >= selectedPrice() + getItemPrice(item)) {
        _activeItems[item] = true;
    } else {
        // The choice stays as it was, though the refused item remains described.
        PopMsg::getInstance().init("link_charge");
        return;
    }
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    _cells[item]->setActive(_activeItems[item]);
    data.update(selectedPrice());
}

int PopReady::selectedPrice() const {
    int sum = 0;
    for (int i = 0; i < ITEM_COUNT; ++i) {
        if (_activeItems[i]) sum += getItemPrice(i);
    }
    return sum;
}

// Survival goes by myStage, the other modes by the stage being played. The clamp matters because
// the result indexes the price table and the item pictures: -1 becomes 0, and MAX_STAGE becomes
// MAX_STAGE - 1.
int PopReady::startFruitStage() {
    const MyDataMgr& data = MyDataMgr::getInstance();
    const int stage =
        data.nowGameMode() == MyDataMgr::MODE_SURVIVAL ? data.myStage() : data.nowGameStage();
    return std::clamp(stage, 0, MyDataMgr::MAX_STAGE - 1);
}

// The start fruit is priced by stage, so its entry in PRICES is not read here. A number outside
// the cells costs 0.
int PopReady::getItemPrice(int item) const {
    if (item == START_FRUIT) return START_FRUIT_PRICES[startFruitStage()];
    return item >= 0 && item < CELL_COUNT ? PRICES[item] : 0;
}

// The start fruit borrows the picture of its stage and takes no frame in the item run, so later
// items move down by one: the item before it gets ITEM_IMG_FIRST + START_FRUIT - 1 and the item
// after it ITEM_IMG_FIRST + START_FRUIT.
int PopReady::getItemImgIdx(int item) const {
    if (item == START_FRUIT) return startFruitStage();
    return ITEM_IMG_FIRST + (item < START_FRUIT ? item : item - 1);
}

bool PopReady::getActiveItem(int index) const {
    return index >= 0 && index < ITEM_COUNT && _activeItems[index];
}

// Sets the flag alone: no gold check, no change to the cell's look and no price update. Numbers
// outside the selectable items are ignored.
void PopReady::setActiveItem(int index, bool active) {
    if (index >= 0 && index < ITEM_COUNT) _activeItems[index] = active;
}

// When isStart refuses at the server's time, the strawberry message opens over this popup and no
// request is sent. The request itself carries just the total price; which items were chosen stays
// in _activeItems.
void PopReady::start() {
    if (!MyDataMgr::getInstance().isStart(EvtMgr::getInstance().getSvrTime())) {
        PopMsg::getInstance().init("link_berry");
        return;
    }
    // The reply enters the game; a refusal keeps this popup open.
    ConnectMgr::getInstance().startGame(selectedPrice());
}

}  // namespace tolka

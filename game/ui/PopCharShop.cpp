/*
 * Runs the shop in which a player equips, removes and draws characters. The screen is built on
 * first use; after that init and hide open and close it with tweens, and listen puts the input
 * handlers on and takes them off. CharMgr holds the slots and the catalogue, so a change is
 * written there and updateUsedChar reads it back into the slot views. A draw starts in buyChar,
 * which keeps the result in _lastDraw, and finishes in showBuyCharDesc when CharMgr's dispatcher
 * sends DRAW_REVEALED. Slot changes are saved from hide, in one request for the whole visit.
 */
#include "game/ui/PopCharShop.h"

#include <cmath>
#include <cstdio>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/events/CharEvent.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/CharShopObj.h"
#include "game/objects/CharSlotObj.h"
#include "game/ui/PopCharBuy.h"
#include "game/ui/PopCharDesc.h"
#include "game/ui/PopCharUse.h"
#include "game/ui/PopMsg.h"
#include "game/util/ScrollSprite.h"
#include "rules/Characters.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {

namespace {

constexpr float BACKDROP_ALPHA = 0.6f;
constexpr double OPEN_TIME = 0.3;
constexpr float PANEL_Y = 393;
constexpr const char* GRADE_NAMES[] = {"C", "B", "A"};

// Frame 0000 is the Korean art; any other language gets 0001.
rt::TexturePtr langTexture(const std::string& base) {
    return Assets::getCharAtlas().texture(base + (Main::LANG == "ko" ? "0000" : "0001"));
}

}  // namespace

PopCharShop::PopCharShop(Game& game) : _game(game) {
    setName("PopCharShop");
}

// The dispatcher belongs to CharMgr, not to this popup, and its listeners capture this, so they
// must be gone before the object is.
PopCharShop::~PopCharShop() {
    for (ListenerId id : _charListeners) CharMgr::getInstance().events().removeEventListener(id);
}

std::string PopCharShop::oddsText(int type) {
    const bool ko = Main::LANG == "ko";
    std::string text = type == 0 ? Main::text("일반 뽑기", "Normal draw")
                                 : Main::text("고급 뽑기", "Premium draw");
    for (int grade = 0; grade < 3; ++grade) {
        // A fraction of 1: 0.03125 scales to 312.5, adding 0.5 and flooring gives 313, and
        // dividing by 100 prints 3.13%. Without the floor step, printf could settle such an exact
        // tie as 3.12.
        const double chance = rules::Characters::drawChance(type, grade);
        // A grade that the draw type cannot give is left out instead of being listed at 0.00%.
        if (chance <= 0) continue;
        char percent[16];
        // Rounded half up to hundredths of a per cent (3.125 reads 3.13).
        std::snprintf(percent, sizeof percent, "%.2f%%", std::floor(chance * 10000 + 0.5) / 100);
        text += ko ? std::string("   ") + GRADE_NAMES[grade] + "등급 각 " + percent
                   : std::string("   each ") + GRADE_NAMES[grade] + " " + percent;
    }
    return text;
}

// Parts are added from back to front, with the two inner popups last so that their backdrops lie
// over the panel and the draw buttons. Only the building is guarded by _drawn; the report to Game
// is made on every call.
void PopCharShop::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        rt::TextureLibrary& atlas = Assets::getCharAtlas();
        _backdrop = add<rt::Quad>(480, 800, 0x000000);
        _backdrop->setName("charShopBackdrop");
        _panel = add<rt::Sprite>();
        _panel->setPosition(240, PANEL_Y);
        auto* bg = _panel->add<rt::Image>(atlas.texture("charShopBg0000"_char));
        // Centres the art on the panel's origin, so the opening and closing scale works from the
        // middle.
        bg->setPosition(-bg->width() / 2, -bg->height() / 2);
        const float top = -bg->height() / 2;
        for (int i = 0; i < 2; ++i) {
            _slots[i] = _panel->add<CharSlotObj>(i == 1);
            _slots[i]->setName(i == 0 ? "charSlot0" : "charSlot1");
            _slots[i]->setPosition(i == 0 ? -140 : 20, top + 18);
        }
        // Has to come before the odds lines, which take their place from _grid: -146 + 320 + 4
        // puts the first at y 178 and the second at 198.
        buildGrid();
        for (int type = 0; type < 2; ++type) {
            _odds[type] = _panel->add<rt::TextField>(440, 20, "", "Verdana", 13, 0x4A2A7A, true);
            _odds[type]->setName(type == 0 ? "charOddsGold" : "charOddsRuby");
            _odds[type]->setPosition(-220, _grid->y() + GRID_HEIGHT + 4 + 20 * type);
        }
        _close = _panel->add<rt::Button>(atlas.texture("charCloseBtn0000"_char));
        _close->setName("charShopClose");
        _close->setPosition(-_close->width() / 2, bg->height() / 2 - _close->height() - 10);
        _drawBtns = add<rt::Sprite>();
        _drawBtns->setName("charDrawBtns");
        // The stage is 800 high, so the buttons wait just below its edge until init slides them up
        // to DRAW_Y.
        _drawBtns->setY(800);
        _drawButtons[0] = _drawBtns->add<rt::Button>(atlas.texture("charGoldBuyBtn0000"_char));
        _drawButtons[0]->setName("charGoldBuyBtn");
        _drawButtons[0]->setX(30);
        _drawButtons[1] = _drawBtns->add<rt::Button>(atlas.texture("charRubyBuyBtn0000"_char));
        _drawButtons[1]->setName("charRubyBuyBtn");
        _drawButtons[1]->setX(250);
        _desc = add<PopCharDesc>([this](CharData& entry) { askUsedChar(entry); },
                                 [this](CharData& entry) { unusedChar(entry); });
        _use = add<PopCharUse>([this](int slot, CharData& entry) { useChar(slot, entry); });
        rt::EventDispatcher& chars = CharMgr::getInstance().events();
        // These two stay on while the shop is closed, unlike the input handlers in listen. The ids
        // are kept for the destructor.
        _charListeners = {chars.addEventListener(CharEvent::SLOTS_CHANGED,
                                                 [this](rt::Event&) { updateUsedChar(); }),
                          chars.addEventListener(CharEvent::DRAW_REVEALED,
                                                 [this](rt::Event&) { showBuyCharDesc(); })};
    }
    _game.makeScreenHandler(this);
}

// Cells are numbered down the columns: column 2, row 1 is position 2 * 3 + 1 = 7. _cells is filled
// in the same order, which is what lets cell(position) index it directly. Eight columns of 97 make
// 776, seen through a window 389 wide, so about four show at a time.
void PopCharShop::buildGrid() {
    _grid = _panel->add<ScrollSprite>();
    _grid->setName("charGrid");
    _grid->setX(-GRID_WIDTH / 2);
    _grid->setY(-146);
    std::vector<std::unique_ptr<rt::DisplayObject>> columns;
    for (int c = 0; c < COLUMNS; ++c) {
        auto column = std::make_unique<rt::Sprite>();
        column->setName("charColumn" + std::to_string(c));
        for (int r = 0; r < ROWS; ++r) {
            // Slot membership is checked at the moment of the call, so an entry equipped since the
            // grid was built opens as an equipped one.
            auto* cell = column->add<CharShopObj>(
                c * ROWS + r, [this](CharData& entry) { showDesc(entry, !inSlot(entry)); });
            cell->setPosition((COLUMN_STEP - CharShopObj::WIDTH) / 2, r * ROW_STEP + 8);
            _cells.push_back(cell);
        }
        // Moving the unique_ptr hands over ownership without moving the sprite, so the raw cell
        // pointers in _cells stay valid.
        columns.push_back(std::move(column));
    }
    _grid->initData(std::move(columns), rt::Rect{0, 0, GRID_WIDTH, GRID_HEIGHT}, ScrollSprite::ROW,
                    COLUMN_STEP);
}

void PopCharShop::init(const std::any& data) {
    if (!_drawn) drawScreen();
    const bool* animatedFlag = std::any_cast<bool>(&data);
    // An empty datum, or one that is not a bool, makes any_cast return null and counts as
    // animated; only an explicit false skips the tweens.
    const bool animated = !animatedFlag || *animatedFlag;
    setVisible(true);
    _lastDraw.reset();
    const CharMgr& chars = CharMgr::getInstance();
    _slotsAtOpening = {chars.getUsedChar(0), chars.getUsedChar(1)};

    // Set on each opening because the screen is built just once, with Korean art and empty odds,
    // while the language may have changed since.
    _drawButtons[0]->setUpState(langTexture("charGoldBuyBtn"_char));
    _drawButtons[1]->setUpState(langTexture("charRubyBuyBtn"_char));
    _close->setUpState(langTexture("charCloseBtn"_char));
    for (int type = 0; type < 2; ++type) _odds[type]->setText(oddsText(type));

    rt::Scheduler& scheduler = Main::runtime().scheduler();
    // A tween left from an earlier opening or closing would otherwise go on driving the same
    // properties as the new ones.
    for (rt::DisplayObject* part :
         {static_cast<rt::DisplayObject*>(_backdrop), static_cast<rt::DisplayObject*>(_panel),
          static_cast<rt::DisplayObject*>(_drawBtns)}) {
        scheduler.removeTweens(part);
    }
    if (animated) {
        _backdrop->setAlpha(0);
        _panel->setScale(0.5f);
        _drawBtns->setY(800);
        scheduler.tween(_backdrop, rt::seconds(OPEN_TIME))->fadeTo(BACKDROP_ALPHA);
        // easeOutBack overshoots full size a little before settling at 1.
        scheduler.tween(_panel, rt::seconds(OPEN_TIME), rt::Easing::easeOutBack)->scaleTo(1);
        scheduler.tween(_drawBtns, rt::seconds(OPEN_TIME), rt::Easing::easeOut)->y(DRAW_Y);
    } else {
        _backdrop->setAlpha(BACKDROP_ALPHA);
        _panel->setScale(1);
        _drawBtns->setY(DRAW_Y);
    }
    _grid->init();
    _grid->setPosition(0);
    for (CharShopObj* cell : _cells) cell->init();
    listen(true);
    updateUsedChar();
}

// A shop that was never built or is already invisible is left alone, which also keeps the null
// part pointers from being used. Input stops at once, while destroy waits for the closing tweens
// to run their 0.3 s.
void PopCharShop::hide() {
    if (!_drawn || !visible()) return;
    _grid->destroy();
    for (CharShopObj* cell : _cells) cell->destroy();
    listen(false);
    _desc->close();
    _use->close();
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    scheduler.removeTweens(_backdrop);
    scheduler.removeTweens(_panel);
    scheduler.removeTweens(_drawBtns);
    scheduler.tween(_backdrop, rt::seconds(OPEN_TIME), rt::Easing::easeIn)->fadeTo(0);
    scheduler.tween(_panel, rt::seconds(OPEN_TIME), rt::Easing::easeIn)->scaleTo(0.3f);
    scheduler.tween(_drawBtns, rt::seconds(OPEN_TIME), rt::Easing::easeIn)->y(800);
    scheduler.delayCall(rt::seconds(OPEN_TIME), [this] { destroy(); });
    const CharMgr& chars = CharMgr::getInstance();
    // Compares end states, not steps: a slot that went from 4 to 7 and back to 4 during the visit
    // sends nothing.
    const bool changed =
        chars.getUsedChar(0) != _slotsAtOpening[0] || chars.getUsedChar(1) != _slotsAtOpening[1];
    if (changed) ConnectMgr::getInstance().saveUsedChar();
}

// Removes first in both directions, so a repeated listen(true) still leaves one handler per
// control. An id of 0 in _slotListeners means that no handler is on.
void PopCharShop::listen(bool on) {
    _close->removeEventListeners(rt::Event::TRIGGERED);
    for (int i = 0; i < 2; ++i) {
        _drawButtons[i]->removeEventListeners(rt::Event::TRIGGERED);
        if (_slotListeners[i]) _slots[i]->removeEventListener(_slotListeners[i]);
        _slotListeners[i] = 0;
    }
    if (!on) return;
    // Goes through Game instead of calling hide directly, so Game takes part in the closing.
    _close->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { _game.hideCharShop(); });
    for (int i = 0; i < 2; ++i) {
        _drawButtons[i]->addEventListener(rt::Event::TRIGGERED,
                                          [this, i](rt::Event&) { buyChar(i); });
        _slotListeners[i] = _slots[i]->on<rt::TouchEvent>(
            rt::TouchEvent::TAP, [this, i](rt::TouchEvent&) { touchSlot(i); });
    }
}

bool PopCharShop::inSlot(const CharData& entry) const {
    const CharMgr& chars = CharMgr::getInstance();
    return chars.getUsedChar(0) == entry.idx || chars.getUsedChar(1) == entry.idx;
}

void PopCharShop::showDesc(CharData& entry, bool fromGrid) {
    SoundMgr::getInstance().playSound(9);
    _desc->init(entry, fromGrid);
}

void PopCharShop::askUsedChar(CharData& entry) {
    _use->init(entry);
}

// Changes the slot in CharMgr and redraws; this class leaves the saving to hide.
void PopCharShop::useChar(int slot, CharData& entry) {
    CharMgr::getInstance().setUsedChar(slot, entry.idx);
    updateUsedChar();
}

void PopCharShop::unusedChar(CharData& entry) {
    CharMgr::getInstance().unusedChar(entry);
    updateUsedChar();
}

void PopCharShop::updateUsedChar() {
    if (!_drawn) return;
    const CharMgr& chars = CharMgr::getInstance();
    for (int i = 0; i < 2; ++i) _slots[i]->show(chars.getUsedChar(i));
    // A closed chooser needs no redraw, since its init reads the slots afresh before opening.
    if (_use->isOpen()) _use->updateUsedChar();
}

// The locked value is tested before the entry range. An unlocked slot with a value below 0 holds
// no entry, and the tap does nothing.
void PopCharShop::touchSlot(int slot) {
    const int value = CharMgr::getInstance().getUsedChar(slot);
    if (value == CharMgr::SLOT_LOCKED) {
        PopMsg::getInstance().init("buy_char_slot");
    } else if (value >= 0) {
        showDesc(CharMgr::getInstance().getDataIdx(value), false);
    }
}

// The price checks come first, so a refusal leaves the music playing and opens no draw box.
// Holding exactly the price is enough.
void PopCharShop::buyChar(int type) {
    const MyDataMgr& record = MyDataMgr::getInstance();
    if (type == 0 && record.gold() < rules::Characters::DRAW_GOLD_PRICE) {
        PopMsg::getInstance().init("link_charge");
        return;
    }
    if (type == 1 && record.ruby() < rules::Characters::DRAW_RUBY_PRICE) {
        PopMsg::getInstance().init("link_rubycharge");
        return;
    }
    SoundMgr::getInstance().fadeOut();
    _game.showPop("charbuy", std::any(type));
    // The result is settled before the request goes out and stays in _lastDraw, because the reveal
    // event is handled without reading any data from it.
    _lastDraw = CharMgr::getInstance().makeChar(type);
    // A refused or failed draw never opens the box: it goes, and the shop answers again.
    ConnectMgr::getInstance().buyChar(*_lastDraw, [this](ConnectMgr::Outcome outcome) {
        if (outcome == ConnectMgr::Outcome::Done) return;
        // The box is looked up again when the answer arrives; if no PopCharBuy is found under that
        // name, the cast gives null and nothing is aborted.
        if (auto* box = dynamic_cast<PopCharBuy*>(_game.pop("charbuy"))) box->abort();
    });
}

void PopCharShop::showBuyCharDesc() {
    if (!_drawn) return;
    for (CharShopObj* cell : _cells) cell->init();
    updateUsedChar();
    // With no draw since the shop opened there is no result to show, but the cells, the slots and
    // the music are still brought up to date.
    if (_lastDraw) {
        _desc->init(CharMgr::getInstance().getDataIdx(_lastDraw->idx), true, _lastDraw->act);
    }
    SoundMgr::getInstance().fadeIn();
}

}  // namespace tolka

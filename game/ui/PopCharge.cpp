/*
 * Exchanges rubies for gold on one tab and leads to ruby offers on the other. build creates the
 * parts of both tabs once; init refreshes language-dependent art and text, picks the tab and
 * starts listening. showTab then switches between the tabs by visibility alone. Row taps go
 * through buyPackage to ConnectMgr and banner taps through openOfferwall to the opener set from
 * outside. hide stops the input, and destroy makes the popup invisible.
 */
#include "game/ui/PopCharge.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/ChargeObj.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {

namespace {

// Tab clips: frames 0 and 1 (not selected, selected) in Korean, 2 and 3 in English.
int tabFrame(bool selected) {
    return (Main::LANG == "ko" ? 0 : 2) + (selected ? 1 : 0);
}

}  // namespace

PopCharge::PopCharge(Game& game) : _game(game) {
    setName("PopCharge");
    // init calls build too, so the parts exist whichever comes first; _built makes the later call
    // do nothing.
    addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { build(); });
}

void PopCharge::build() {
    if (_built) return;
    _built = true;
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    auto* bg = add<rt::Image>(atlas.texture("chargeBg0000"_game2));
    const float w = bg->width();
    const float h = bg->height();
    bg->setPosition(-w / 2, -h / 2);
    _goldTab = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("chargeGold"_game2));
    _goldTab->setName("chargeGoldTab");
    _goldTab->setPosition(-w / 2 + 40, -h / 2 + 22);
    _freeTab = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("freeBtn"_game2));
    _freeTab->setName("chargeFreeTab");
    _freeTab->setPosition(w / 2 - 40 - _freeTab->width(), -h / 2 + 22);
    _star = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("charStar"_game2), 24);
    // On the tab's top corner, clear of its label.
    _star->setPosition(_freeTab->x() + _freeTab->width() - 30, _freeTab->y() - 34);
    // The star overlaps the free tab's corner, and touches there must reach the tab beneath it.
    _star->setTouchable(false);
    // Rows start where their buy side lies right of BUY_FROM_X on the stage.
    const float rowX = BUY_FROM_X - 224 - 240;
    _rows = ChargeObj::addRows(*this, ChargeObj::LOOK_GOLD, BUY_FROM_X, rowX, -h / 2 + 96, PACKAGES,
                               "chargeRow", [this](int row) { buyPackage(row); });
    for (int i = 0; i < 2; ++i) {
        _banners[i] =
            add<rt::Image>(atlas.texture(i == 0 ? "freeBanner0000"_game2 : "freeBanner0002"_game2));
        _banners[i]->setName(i == 0 ? "freeBannerA" : "freeBannerB");
        _banners[i]->setPosition(i == 0 ? -w / 2 + 22 : w / 2 - 22 - _banners[i]->width(),
                                 -h / 2 + 110);
    }
    _freeNote = add<rt::TextField>(w - 60, 120, "", "Verdana", 17, 0x6A4A10);
    _freeNote->setPosition(-(w - 60) / 2, -h / 2 + 240);
    _close = add<rt::Button>(atlas.texture("closeBtn0000"_game2));
    _close->setName("chargeClose");
    _close->setPosition(-_close->width() / 2, h / 2 - _close->height() - 22);
}

void PopCharge::init(const std::any& data) {
    build();
    // Null when the datum is empty or holds another type, including a plain C string; the popup
    // then opens on the free tab.
    const std::string* name = std::any_cast<std::string>(&data);
    const bool ko = Main::LANG == "ko";
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _banners[0]->setTexture(atlas.texture(ko ? "freeBanner0000"_game2 : "freeBanner0001"_game2));
    _banners[1]->setTexture(atlas.texture(ko ? "freeBanner0002"_game2 : "freeBanner0003"_game2));
    _close->setUpState(atlas.texture(ko ? "closeBtn0000"_game2 : "closeBtn0001"_game2));
    _freeNote->setText(Main::text("무료 충전소에서 이벤트에 참여하고\n루비를 받으세요!",
                                  "Join an offer in a free charge shop\nand earn rubies!"));
    setVisible(true);
    _star->play();
    showTab(name && *name == "gold" ? TAB_GOLD : TAB_FREE);
    listen(true);
}

void PopCharge::showTab(int tab) {
    // Any value other than TAB_GOLD becomes TAB_FREE, so _tab holds one of the two.
    _tab = tab == TAB_GOLD ? TAB_GOLD : TAB_FREE;
    const bool gold = _tab == TAB_GOLD;
    _goldTab->setCurrentFrame(tabFrame(gold));
    _freeTab->setCurrentFrame(tabFrame(!gold));
    for (ChargeObj* row : _rows) row->setVisible(gold);
    for (rt::Image* banner : _banners) banner->setVisible(!gold);
    _freeNote->setVisible(!gold);
}

void PopCharge::listen(bool on) {
    // A second listen(true) would overwrite the ids in _touchListeners and leave the first
    // handlers with no id to remove them by.
    if (on == _listening) return;
    _listening = on;
    for (ChargeObj* row : _rows) row->listen(on);
    if (!on) {
        _close->removeEventListeners(rt::Event::TRIGGERED);
        // The order must match the indexes given to _touchListeners below, or an id would be
        // removed from the wrong object.
        rt::DisplayObject* targets[] = {_goldTab, _freeTab, _banners[0], _banners[1]};
        for (int i = 0; i < 4; ++i) targets[i]->removeEventListener(_touchListeners[i]);
        _touchListeners.fill(0);
        return;
    }
    _close->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { _game.hidePop("charge"); });
    // Acts when a touch begins on the target, not on release; the later phases of the same touch
    // do nothing.
    auto onBegin = [this](rt::DisplayObject* target, std::function<void()> action) {
        return target->on<rt::TouchEvent>(
            rt::TouchEvent::TOUCH, [target, action = std::move(action)](rt::TouchEvent& event) {
                if (event.getTouch(target, rt::TouchPhase::Began)) action();
            });
    };
    _touchListeners[0] = onBegin(_goldTab, [this] { showTab(TAB_GOLD); });
    _touchListeners[1] = onBegin(_freeTab, [this] { showTab(TAB_FREE); });
    _touchListeners[2] = onBegin(_banners[0], [this] { openOfferwall(0); });
    _touchListeners[3] = onBegin(_banners[1], [this] { openOfferwall(1); });
}

// Rows count from 1 and PACKAGES from 0: row 3 is {50, 5, 26300}, so 50 rubies pass and 49 bring
// up the message. The range check protects the array access, and the tab check refuses a purchase
// while the gold rows are hidden.
void PopCharge::buyPackage(int row) {
    if (_tab != TAB_GOLD || row < 1 || row > ChargeObj::ROWS) return;
    if (PACKAGES[row - 1].ruby > MyDataMgr::getInstance().ruby()) {
        PopMsg::getInstance().init("link_rubycharge");
        return;
    }
    ConnectMgr::getInstance().connCharge("gold", row);
}

void PopCharge::openOfferwall(int banner) {
    // Calling an empty std::function would throw.
    if (_offerwalls) _offerwalls(banner);
}

// Leaves the popup visible; destroy is what turns it off.
void PopCharge::hide() {
    listen(false);
    ConnectMgr::getInstance().updateRuby();
}

void PopCharge::destroy() {
    setVisible(false);
    _star->stop();
}

}  // namespace tolka

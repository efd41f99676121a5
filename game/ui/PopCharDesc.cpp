/*
 * Shows one character's details with the button or caption that suits the way the popup was
 * opened. init picks that action, remembers the entry, sets every picture for the language and
 * attaches the listeners. A press on equip or unequip closes the popup and then hands the entry to
 * the matching callback, while OK and the close button only close. onClose takes the listeners
 * off, and the next init puts them back.
 */
#include "game/ui/PopCharDesc.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/CharShopObj.h"
#include "game/objects/NumObj.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace tolka {

namespace {

constexpr float BUTTON_Y = 168;
// Result caption frames by outcome -1, 0, 1; English frames follow the Korean ones.
constexpr int CAPTION_LANG_OFFSET = 3;
// Character kind 3 uses name frame 3 in Korean and frame 15 in English.
constexpr int NAME_LANG_OFFSET = 12;

// The base comes without its frame digits; every language but Korean gets the English picture.
rt::TexturePtr langTexture(rt::TextureLibrary& atlas, const std::string& base) {
    return atlas.texture(base + (Main::LANG == "ko" ? "0000" : "0001"));
}

}  // namespace

PopCharDesc::PopCharDesc(std::function<void(CharData&)> onEquip,
                         std::function<void(CharData&)> onUnequip)
    : _onEquip(std::move(onEquip)), _onUnequip(std::move(onUnequip)) {
    setName("PopCharDesc");
    rt::TextureLibrary& atlas = Assets::getCharAtlas();
    rt::Sprite* p = panel();
    auto* bg = p->add<rt::Image>(atlas.texture("charDescBg0000"_char));
    bg->setPosition(-bg->width() / 2, -bg->height() / 2);
    _char = p->add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("charAni"_char));
    _char->setPosition(-75, -238);
    _badge = p->add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("classImg"_char));
    _badge->setPosition(-30, -96);
    _name = p->add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("charName"_char));
    _name->setPosition(-90, -70);
    _lvPlate = p->add<rt::MovieClip>(Main::runtime().scheduler(), CharShopObj::gradeFrames("lvBg"));
    _lvPlate->setPosition(-92, -24);
    _myLv = p->add<NumObj>(1, 2);
    _myLv->setPosition(-30, -26);
    auto* slash = p->add<rt::TextField>(24, 32, "/", "Verdana", 26, 0x6A4A9A, true);
    slash->setPosition(-4, -26);
    _maxLv = p->add<NumObj>(1, 2);
    _maxLv->setPosition(22, -26);
    _desc = p->add<rt::TextField>(340, 96, "", "Verdana", 16, 0x3A2A5A);
    _desc->setName("charDescTxt");
    _desc->setPosition(-170, 14);
    _caption = p->add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("charBuyTxt"_char));
    _caption->setName("charBuyTxt");
    _caption->setPosition(-150, 108);
    _ok = p->add<rt::Button>(Assets::getAtlas2().texture("okBtn0000"_game2));
    _ok->setName("charDescOk");
    _equip = p->add<rt::Button>(atlas.texture("usedBtn0000"_char));
    _equip->setName("usedBtn");
    _unequip = p->add<rt::Button>(atlas.texture("unusedBtn0000"_char));
    _unequip->setName("unusedBtn");
    _close = p->add<rt::Button>(atlas.texture("charCloseBtn0000"_char));
    _close->setName("charDescClose");
}

// An outcome from -1 to 1 is a draw result and wins over the other two; a value outside that range
// means there is no result to show. With outcome 5, an entry from the grid gives Equip at level 3
// and Ok at level 0, and one from elsewhere gives Unequip at either level.
PopCharDesc::Action PopCharDesc::actionFor(bool fromGrid, int myLv, int outcome) {
    if (outcome >= -1 && outcome <= 1) return Action::Caption;
    if (!fromGrid) return Action::Unequip;
    return myLv > 0 ? Action::Equip : Action::Ok;
}

void PopCharDesc::init(CharData& entry, bool fromGrid, int outcome) {
    // Only the address is kept, so the entry must stay in place until the popup has closed and its
    // callback has run.
    _entry = &entry;
    _action = actionFor(fromGrid, entry.myLv, outcome);
    const bool ko = Main::LANG == "ko";
    _char->setCurrentFrame(entry.charKind);
    _name->setCurrentFrame(entry.charKind + (ko ? 0 : NAME_LANG_OFFSET));
    _badge->setCurrentFrame(entry.grade);
    _lvPlate->setCurrentFrame(entry.grade);
    _myLv->setNum(entry.myLv);
    _maxLv->setNum(entry.maxLv);
    _desc->setText(CharMgr::getInstance().getDesc(entry.idx));

    rt::TextureLibrary& atlas = Assets::getCharAtlas();
    _ok->setUpState(langTexture(Assets::getAtlas2(), "okBtn"_game2));
    _equip->setUpState(langTexture(atlas, "usedBtn"_char));
    _unequip->setUpState(langTexture(atlas, "unusedBtn"_char));
    _close->setUpState(langTexture(atlas, "charCloseBtn"_char));
    // All four tests read the same action, so exactly one of these parts is visible.
    _ok->setVisible(_action == Action::Ok);
    _equip->setVisible(_action == Action::Equip);
    _unequip->setVisible(_action == Action::Unequip);
    _caption->setVisible(_action == Action::Caption);
    if (_action == Action::Caption) {
        // Adding 1 moves outcomes -1 to 1 onto frames 0 to 2. Outcome 1 is frame 2 in Korean and 1
        // + 1 + 3 = 5 in English.
        _caption->setCurrentFrame(outcome + 1 + (ko ? 0 : CAPTION_LANG_OFFSET));
        // With a caption there is no action button beside it, so the close button takes the
        // middle.
        _close->setPosition(-_close->width() / 2, BUTTON_Y);
    } else {
        // The three can share one spot because at most one of them is visible.
        for (rt::Button* button : {_ok, _equip, _unequip}) button->setPosition(-170, BUTTON_Y);
        _close->setPosition(30, BUTTON_Y);
    }
    listen(true);
    open();
}

void PopCharDesc::listen(bool on) {
    // Taking the old listeners off first keeps a second init from running a callback twice for one
    // press.
    for (rt::Button* button : {_ok, _equip, _unequip, _close}) {
        button->removeEventListeners(rt::Event::TRIGGERED);
    }
    if (!on) return;
    _close->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { close(); });
    // OK stands for a character at level 0, which can be neither equipped nor unequipped, so it
    // just closes.
    _ok->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { close(); });
    _equip->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressAction(); });
    _unequip->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressAction(); });
}

void PopCharDesc::pressAction() {
    // Entry and action are copied before close(), so the choice of callback does not depend on
    // what closing does to the members.
    CharData* entry = _entry;
    const Action action = _action;
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    // Closing comes before the callback, so a callback that opens this popup again does not have
    // it shut straight afterwards.
    close();
    if (!entry) return;
    // Either callback may be empty; the press then only closes the popup.
    if (action == Action::Equip && _onEquip) _onEquip(*entry);
    if (action == Action::Unequip && _onUnequip) _onUnequip(*entry);
}

void PopCharDesc::onClose() {
    listen(false);
}

}  // namespace tolka

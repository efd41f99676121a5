/*
 * Asks which of two slots an entry should go into and passes the answer to the callback given at
 * construction. init stores the entry, puts the handlers on and opens the layer; chooseSlot
 * reports the slot and closes, and onClose takes the handlers off. The entry is kept as a pointer,
 * so it must outlive its use here.
 */
#include "game/ui/PopCharUse.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/CharSlotObj.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {

PopCharUse::PopCharUse(std::function<void(int, CharData&)> onUse) : _onUse(std::move(onUse)) {
    setName("PopCharUse");
    rt::TextureLibrary& atlas = Assets::getCharAtlas();
    rt::Sprite* p = panel();
    auto* bg = p->add<rt::Image>(atlas.texture("charUseBg0000"_char));
    bg->setPosition(-bg->width() / 2, -bg->height() / 2);
    _caption = p->add<rt::Image>(atlas.texture("charUseTxt0000"_char));
    _caption->setPosition(-_caption->width() / 2, -bg->height() / 2 - 14);
    for (int i = 0; i < 2; ++i) {
        _slots[i] = p->add<CharSlotObj>(i == 1);
        _slots[i]->setName(i == 0 ? "charUseSlot0" : "charUseSlot1");
        _slots[i]->setPosition(i == 0 ? -150 : 30, -90);
    }
    _close = p->add<rt::Button>(atlas.texture("charCloseBtn0000"_char));
    _close->setName("charUseClose");
    _close->setPosition(-_close->width() / 2, bg->height() / 2 - _close->height() - 24);
}

void PopCharUse::init(CharData& entry) {
    _entry = &entry;
    const bool ko = Main::LANG == "ko";
    rt::TextureLibrary& atlas = Assets::getCharAtlas();
    _caption->setTexture(atlas.texture(ko ? "charUseTxt0000"_char : "charUseTxt0001"_char));
    _close->setUpState(atlas.texture(ko ? "charCloseBtn0000"_char : "charCloseBtn0001"_char));
    _close->removeEventListeners(rt::Event::TRIGGERED);
    _close->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { close(); });
    for (int i = 0; i < 2; ++i) {
        // An id other than 0 means the handler from an earlier init is still on; a second would
        // answer each tap twice.
        if (_slotListeners[i]) continue;
        _slotListeners[i] = _slots[i]->on<rt::TouchEvent>(
            rt::TouchEvent::TAP, [this, i](rt::TouchEvent&) { chooseSlot(i); });
    }
    updateUsedChar();
    open();
}

void PopCharUse::updateUsedChar() {
    const CharMgr& chars = CharMgr::getInstance();
    for (int i = 0; i < 2; ++i) _slots[i]->show(chars.getUsedChar(i));
}

void PopCharUse::chooseSlot(int slot) {
    // Ignores a tap that arrives while the panel is shrinking.
    if (!isOpen() || !_entry) return;
    if (CharMgr::getInstance().getUsedChar(slot) == CharMgr::SLOT_LOCKED) {
        PopMsg::getInstance().init("buy_char_slot");
        return;
    }
    SoundMgr::getInstance().playSound(0);
    // Runs before close because the shop's updateUsedChar redraws the chooser only while it is
    // open; the new character is then in its slot as the panel shrinks.
    if (_onUse) _onUse(slot, *_entry);
    close();
}

void PopCharUse::onClose() {
    _close->removeEventListeners(rt::Event::TRIGGERED);
    for (int i = 0; i < 2; ++i) {
        if (_slotListeners[i]) _slots[i]->removeEventListener(_slotListeners[i]);
        _slotListeners[i] = 0;
    }
}

}  // namespace tolka

/*
 * Stacks a character, its grade badge and an optional lock on a plate, and switches their
 * visibility by one slot value. Only the plate is left touchable, so the pictures on top do not
 * take its taps.
 */
#include "game/objects/CharSlotObj.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {

constexpr float CHAR_SCALE = 0.72f;

}  // namespace

CharSlotObj::CharSlotObj(bool lockable) {
    setName("CharSlotObj");
    rt::TextureLibrary& atlas = Assets::getCharAtlas();
    auto* plate = add<rt::Image>(atlas.texture("charSlotBg0000"_char));
    plate->setName("charSlotBg");
    _char = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("charAni"_char));
    _char->setScale(CHAR_SCALE);
    _char->setPosition((SIZE - _char->width()) / 2, (SIZE - _char->height()) / 2 - 4);
    _char->setTouchable(false);
    _badge = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("classImg"_char));
    // The badge hangs over the lower edge: at 30 high its top is at 120 - 15 - 4 = 101 and its
    // bottom at 131.
    _badge->setPosition((SIZE - _badge->width()) / 2, SIZE - _badge->height() / 2 - 4);
    _badge->setTouchable(false);
    if (lockable) {
        _lock = add<rt::Image>(atlas.texture("charLock0000"_char));
        _lock->setPosition((SIZE - _lock->width()) / 2, (SIZE - _lock->height()) / 2);
        _lock->setTouchable(false);
    }
    show(CharMgr::SLOT_EMPTY);
}

void CharSlotObj::show(int value) {
    _value = value;
    // A negative value means no character, so the lookup below runs only for entry indexes.
    // Without a lock picture, a locked slot looks the same as an empty one.
    const bool equipped = value >= 0;
    _char->setVisible(equipped);
    _badge->setVisible(equipped);
    if (_lock) _lock->setVisible(value == CharMgr::SLOT_LOCKED);
    if (!equipped) return;
    const CharData& entry = CharMgr::getInstance().getDataIdx(value);
    _char->setCurrentFrame(entry.charKind);
    _badge->setCurrentFrame(entry.grade);
}

}  // namespace tolka

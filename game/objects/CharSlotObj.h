#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class MovieClip;
}  // namespace rt

namespace tolka {

// One equip slot as the shop and the slot chooser draw it: the round plate, the equipped
// character with its grade badge, and for the second slot the lock. The plate takes the taps.
class CharSlotObj : public rt::Sprite {
  public:
    static constexpr float SIZE = 120;

    explicit CharSlotObj(bool lockable);

    // Shows a slot value: an entry index, CharMgr::SLOT_EMPTY or CharMgr::SLOT_LOCKED.
    void show(int value);
    int value() const { return _value; }

  private:
    int _value = -1;
    rt::MovieClip* _char = nullptr;
    rt::MovieClip* _badge = nullptr;
    rt::Image* _lock = nullptr;
};

}  // namespace tolka

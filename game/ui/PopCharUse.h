#pragma once

#include <array>
#include <functional>

#include "game/ui/PopCharShopLayer.h"

namespace rt {
class Button;
class Image;
}  // namespace rt

namespace tolka {

struct CharData;
class CharSlotObj;

// The slot chooser inside the character shop: a tap on a slot equips the entry there, except on
// the locked second slot, which offers the slot for sale and keeps the chooser open.
class PopCharUse : public PopCharShopLayer {
  public:
    // onUse(slot, entry) equips.
    explicit PopCharUse(std::function<void(int, CharData&)> onUse);

    void init(CharData& entry);
    // Redraws both slots from the catalogue.
    void updateUsedChar();
    // The tap on a slot (0 or 1).
    void chooseSlot(int slot);

    CharSlotObj* slot(int index) const { return _slots[index == 0 ? 0 : 1]; }

  private:
    void onClose() override;

    std::function<void(int, CharData&)> _onUse;
    CharData* _entry = nullptr;
    rt::Image* _caption = nullptr;
    std::array<CharSlotObj*, 2> _slots{};
    std::array<ListenerId, 2> _slotListeners{};
    rt::Button* _close = nullptr;
};

}  // namespace tolka

#pragma once

#include <functional>

#include "game/ui/PopCharShopLayer.h"

namespace rt {
class Button;
class MovieClip;
class TextField;
}  // namespace rt

namespace tolka {

struct CharData;
class NumObj;

// The detail popup of one catalogue entry inside the character shop: picture, name, owned and
// highest level, grade, description, and one action: OK, equip, unequip, or a draw's result.
class PopCharDesc : public PopCharShopLayer {
  public:
    // What stands beside the close button.
    enum class Action { Ok, Equip, Unequip, Caption };
    // Outcome given when the popup shows no draw result.
    static constexpr int NO_DRAW = -2;

    // The shop's answers to equip (open the slot chooser) and unequip.
    PopCharDesc(std::function<void(CharData&)> onEquip, std::function<void(CharData&)> onUnequip);

    // The action for an entry in no slot (fromGrid) or in one, owned at myLv, and a draw's
    // outcome (-1 top level, 0 new, 1 level up) or NO_DRAW.
    static Action actionFor(bool fromGrid, int myLv, int outcome);

    void init(CharData& entry, bool fromGrid, int outcome = NO_DRAW);
    // The equip or unequip button: closes and hands the entry to the shop.
    void pressAction();

    Action action() const { return _action; }
    CharData* entry() const { return _entry; }

  private:
    void onClose() override;
    void listen(bool on);

    std::function<void(CharData&)> _onEquip;
    std::function<void(CharData&)> _onUnequip;
    CharData* _entry = nullptr;
    Action _action = Action::Ok;
    rt::MovieClip* _char = nullptr;
    rt::MovieClip* _name = nullptr;
    rt::MovieClip* _badge = nullptr;
    rt::MovieClip* _lvPlate = nullptr;
    NumObj* _myLv = nullptr;
    NumObj* _maxLv = nullptr;
    rt::TextField* _desc = nullptr;
    rt::MovieClip* _caption = nullptr;
    rt::Button* _ok = nullptr;
    rt::Button* _equip = nullptr;
    rt::Button* _unequip = nullptr;
    rt::Button* _close = nullptr;
};

}  // namespace tolka

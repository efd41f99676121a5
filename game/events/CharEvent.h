#pragma once

#include "runtime/events/Event.h"

namespace tolka {

// News of the character catalogue (CharMgr::events()) for the views that show it.
class CharEvent : public rt::Event {
  public:
    // The equip slots changed.
    static constexpr const char* SLOTS_CHANGED = "charSlotsChanged";
    // The last draw's animation is over: its result is to be shown.
    static constexpr const char* DRAW_REVEALED = "charDrawRevealed";

    explicit CharEvent(const char* type) : rt::Event(type) {}
};

}  // namespace tolka

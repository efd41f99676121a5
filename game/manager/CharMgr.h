#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/manager/CharData.h"
#include "rules/Characters.h"
#include "runtime/events/EventDispatcher.h"

namespace tolka {

// One draw's proposal, sent unchanged in the draw request.
struct CharDraw {
    int act = -1;     // -1 already at the highest level, 0 new character, 1 one level more
    int idx = 0;      // the drawn entry
    int type = 0;     // 0 normal draw, 1 premium draw
    std::string clv;  // the save string with that entry one level higher ("" for act -1)
};

// The shared catalogue (rules/Characters.h), the owned levels, the two equip slots and the draw.
// Views showing them listen to events() for CharEvents.
class CharMgr {
  public:
    static constexpr int CHAR_COUNT = rules::Characters::COUNT;
    static constexpr int SLOT_EMPTY = rules::Characters::SLOT_EMPTY;
    static constexpr int SLOT_LOCKED = rules::Characters::SLOT_LOCKED;

    static CharMgr& getInstance();

    CharMgr(const CharMgr&) = delete;
    CharMgr& operator=(const CharMgr&) = delete;

    // The state before any load: entry 0 at level 1 in the first slot, second slot locked.
    void reset();

    // Sets every level from a save string; a missing character or one that is no level gives 0.
    void parseLevel(const std::string& text);
    // 24 digits, the owned level of each entry in catalogue order.
    std::string getSaveStr() const;

    // The entry at a catalogue index / at a position of the display order (0..23, clamped).
    CharData& getDataIdx(int idx);
    CharData& getDataOrder(int position);

    // Slot 0 is the first slot, any other number the second.
    int getUsedChar(int slot) const;
    void setUsedChar(int slot, int value);
    // Empties the first slot holding the entry, if any.
    void unusedChar(const CharData& entry);

    // Draws an entry for type 0 (normal) or 1 (premium); levels are not changed.
    CharDraw makeChar(int type);
    // The save string with the present entry one level higher (unchanged at its highest level).
    std::string getPresentChar() const;
    // The entry's description in the current language.
    std::string getDesc(int idx) const;

    // Where the CharEvents are sent.
    rt::EventDispatcher& events() { return _events; }
    // Tells the views that the slots changed (CharEvent::SLOTS_CHANGED).
    void update();
    // Tells the views that the last draw's result is to be shown (CharEvent::DRAW_REVEALED).
    void showBuyCharDesc();

  private:
    CharMgr();

    // The save string as it would be with entry idx one level higher.
    std::string saveStrRaised(int idx) const;

    std::array<CharData, CHAR_COUNT> _data{};
    std::array<int, CHAR_COUNT> _order{};
    std::array<int, 2> _slots{};
    rt::EventDispatcher _events;
};

}  // namespace tolka

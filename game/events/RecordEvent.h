#pragma once

#include "runtime/events/Event.h"

namespace tolka {

// The player's record changed (MyDataMgr::events()): views showing its totals refresh. The gold
// offset is what a pending purchase will cost, shown as spent already.
class RecordEvent : public rt::Event {
  public:
    static constexpr const char* CHANGED = "recordChanged";

    explicit RecordEvent(int goldOffset) : rt::Event(CHANGED), _goldOffset(goldOffset) {}

    int goldOffset() const { return _goldOffset; }

  private:
    int _goldOffset;
};

}  // namespace tolka

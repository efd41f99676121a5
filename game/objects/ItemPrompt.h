#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
}

namespace tolka {

// The line under the board that asks for a cell (Fix, Remove, Start fruit) and remembers which
// item waits for the tap.
class ItemPrompt : public rt::Sprite {
  public:
    static constexpr int NONE = -1;
    static constexpr int FIX = 0;
    static constexpr int REMOVE = 1;
    static constexpr int START_FRUIT = 2;

    ItemPrompt();

    // Hidden, nothing waiting.
    void clear();
    // Rises into place for an item.
    void show(int kind);
    // The waiting item, which no longer waits; the line fades away.
    int take();

    int waiting() const { return _kind; }

  private:
    rt::MovieClip* _line = nullptr;
    int _kind = NONE;
};

}  // namespace tolka

#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
}

namespace tolka {

// The line under the board that asks for a cell (Fix, Remove, Start fruit). Which item waits
// for the tap is the play flow's to know.
class ItemPrompt : public rt::Sprite {
  public:
    // The lines, in the order of the clip's frames.
    static constexpr int FIX = 0;
    static constexpr int REMOVE = 1;
    static constexpr int START_FRUIT = 2;

    ItemPrompt();

    // Hidden at once.
    void clear();
    // Rises into place for an item.
    void show(int kind);
    // The cell was picked: the line fades away.
    void fadeAway();

  private:
    rt::MovieClip* _line = nullptr;
};

}  // namespace tolka

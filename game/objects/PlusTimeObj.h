#pragma once

#include <functional>

#include "game/objects/DigitRow.h"
#include "game/objects/Motion.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
}

namespace tolka {

// The time popup over a cell: the credit in hundredths of a second. Pooled by the play screen;
// hands itself back 0.5 s after it opens.
class PlusTimeObj : public rt::Sprite {
  public:
    static constexpr int MAX_SHOWN = 9999;

    explicit PlusTimeObj(std::function<void(PlusTimeObj*)> onDone);

    // Shows a credit of ms.
    void init(int creditMs);
    void destroy();

    // The hundredths shown for a credit (capped).
    static int shownValue(int creditMs);
    rt::MovieClip* background() const { return _bg; }
    const DigitRow<4>& digits() const { return _digits; }

    const char* typeName() const override { return "PlusTimeObj"; }

  private:
    std::function<void(PlusTimeObj*)> _onDone;
    rt::MovieClip* _bg = nullptr;
    DigitRow<4> _digits;  // units, tens, hundreds, thousands
    Motion _open;
    Motion _life;
};

}  // namespace tolka

#pragma once

#include <functional>

#include "game/objects/DigitRow.h"
#include "game/objects/Motion.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
class Image;
}  // namespace rt

namespace tolka {

// The combo popup over the last merge cell. Pooled by the play screen; hands itself back 0.5 s
// after it opens.
class ComboObj : public rt::Sprite {
  public:
    // Counts beyond three digits show as the highest three-digit count.
    static constexpr int MAX_SHOWN = 999;

    explicit ComboObj(std::function<void(ComboObj*)> onDone);

    void init(int count);
    void destroy();

    rt::Sprite* group() const { return _group; }
    const DigitRow<3>& digits() const { return _digits; }

    const char* typeName() const override { return "ComboObj"; }

  private:
    std::function<void(ComboObj*)> _onDone;
    rt::MovieClip* _bg = nullptr;
    rt::Sprite* _group = nullptr;
    DigitRow<3> _digits;  // shown left to right
    Motion _open;
    Motion _rise;
    Motion _life;
};

}  // namespace tolka

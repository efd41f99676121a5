#pragma once

#include <functional>

#include "game/objects/Motion.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
}

namespace tolka {

// One fruit block of the board: its picture (frame level - 1 of "blockObj") and, for a special
// fruit, its bonus badge. Takes no touches. Made once per board cell and recycled.
class BlockObj : public rt::Sprite {
  public:
    // `onPlus` applies a bonus kind when a merged block shows its new picture.
    explicit BlockObj(std::function<void(int)> onPlus);

    // Level, bonus kind, picture and badge from a stored value (100 x kind + level).
    void init(int value);
    // Raises the level at once; the picture follows after the slide.
    int changeNext();
    // Shows the block at a point, growing in.
    void appear(float x, float y);
    // Slides to a point over the move time.
    void slideTo(float x, float y);
    // Flies to a point while shrinking away, then hides (the Remove item).
    void flyAway(float x, float y);
    // Hides and stops every motion.
    void destroy();

    int n() const { return _n; }
    int plus() const { return _plus; }
    int backN() const { return _plus * 100 + _n; }
    int di = 0;
    int dj = 0;

    const char* typeName() const override { return "BlockObj"; }

  private:
    void showNext();

    std::function<void(int)> _onPlus;
    rt::MovieClip* _picture = nullptr;
    rt::MovieClip* _badge = nullptr;
    int _n = 1;
    int _plus = 0;
    bool _hideAfterMove = false;
    Motion _move;    // slide or fly-away
    Motion _grow;    // grow-in of a new picture
    Motion _change;  // delay of the next level's picture
};

}  // namespace tolka

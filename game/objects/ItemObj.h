#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class MovieClip;
}  // namespace rt

namespace tolka {

class NumObj;
class PopReady;

// One cell of the pre-game popup: the item's picture, its gold price, a light background when
// selected (the price then hides) and a dark cover when the item cannot be bought in this game.
class ItemObj : public rt::Sprite {
  public:
    static constexpr float WIDTH = 100;
    static constexpr float HEIGHT = 110;

    ItemObj(const PopReady& popReady, int item);

    // Takes the picture and price anew (the start fruit follows the stage being played).
    void init();
    void setDark(bool flag);
    bool dark() const { return _dark; }
    void setActive(bool flag);
    bool active() const { return _active; }
    int idx() const { return _idx; }
    NumObj* price() const { return _price; }
    rt::Image* picture() const { return _picture; }

  private:
    const PopReady& _popReady;
    int _idx;
    bool _dark = false;
    bool _active = false;
    rt::MovieClip* _bg = nullptr;
    rt::Image* _picture = nullptr;
    NumObj* _price = nullptr;
    rt::Image* _cover = nullptr;
};

}  // namespace tolka

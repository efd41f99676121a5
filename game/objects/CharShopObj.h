#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/textures/Texture.h"

namespace rt {
class Image;
class MovieClip;
class TouchEvent;
}  // namespace rt

namespace tolka {

struct CharData;

// One cell of the character shop's grid: the entry at a position of the display order, coloured
// when owned and grey when not, with its grade's ring, badge and level plate. A touch that ends
// near where it began is a tap; a longer move belongs to the dragged list.
class CharShopObj : public rt::Sprite {
  public:
    // A horizontal move of this many points or more is a drag, not a tap.
    static constexpr float TAP_SLOP = 5;
    static constexpr float WIDTH = 92;

    CharShopObj(int position, std::function<void(CharData&)> onTap);

    // One frame a grade, from the character atlas' pictures named by the grade digit
    // ("charRound0", "charRound1"...).
    static std::vector<rt::TexturePtr> gradeFrames(const std::string& base);
    // True when a touch that began at x and ended at endX is a tap.
    static bool isTap(float x, float endX);

    // Takes the look of its entry and starts taking touches.
    void init();
    // Stops taking touches.
    void destroy();

    int position() const { return _position; }
    CharData& entry() const;

  private:
    void onTouch(rt::TouchEvent& event);

    int _position;
    std::function<void(CharData&)> _onTap;
    rt::MovieClip* _ring = nullptr;
    rt::MovieClip* _on = nullptr;
    rt::MovieClip* _off = nullptr;
    rt::MovieClip* _badge = nullptr;
    rt::MovieClip* _lvBg = nullptr;
    rt::MovieClip* _level = nullptr;
    ListenerId _touchListener = 0;
};

}  // namespace tolka

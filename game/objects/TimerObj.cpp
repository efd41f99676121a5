/*
 * Draws a clock from two number displays, for seconds and hundredths, above a bar that is cropped
 * to the fraction left. The caller drives time and bar separately; nothing here counts down by
 * itself.
 */
#include "game/objects/TimerObj.h"

#include <algorithm>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/objects/NumObj.h"
#include "runtime/display/Image.h"

namespace tolka {

namespace {
constexpr int CLOCK_STYLE = 5;
}

TimerObj::TimerObj() {
    setTouchable(false);
    add<rt::Image>(Assets::getAtlas().texture("timerBg0000"_game1));
    _sec = add<NumObj>(2, CLOCK_STYLE, true);
    _sec->setPosition(62, 5);
    _hund = add<NumObj>(2, CLOCK_STYLE, true);
    _hund->setPosition(105, 5);
    _barClip = add<rt::Sprite>();
    _barClip->setPosition(5, 32);
    auto* bar = _barClip->add<rt::Image>(Assets::getAtlas().texture("timerBar0000"_game1));
    _barWidth = bar->width();
    _barHeight = bar->height();
    setBar(1);
}

void TimerObj::init(int fullMs) {
    setBar(1);
    setTime(fullMs);
}

void TimerObj::setTime(int ms) {
    // Two digits each: a full time of 100 s or more shows its seconds modulo 100.
    _sec->setNum(ms / 1000);
    // Cuts off rather than rounds: 12345 ms gives 1234, shown as 34 beside 12 seconds.
    _hund->setNum(static_cast<int>(ms * 0.1) % 100);
}

void TimerObj::setBar(double fraction) {
    // Crops the picture from the right instead of squeezing it: 0.25 of a bar 200 wide shows its
    // left 50. Fractions outside 0 to 1 are clamped.
    const float f = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    _barClip->setClipRect(rt::Rect{0, 0, _barWidth * f, _barHeight});
}

}  // namespace tolka

/*
 * Reduces a touch to the axis on which it travelled further; y grows downwards, so a negative dy
 * is UP.
 */
#include "game/play/SwipeDetector.h"

#include <cmath>

namespace tolka {

void SwipeDetector::begin(float x, float y, std::int64_t now) {
    _active = true;
    _x = x;
    _y = y;
    _t = now;
}

std::optional<Direction> SwipeDetector::end(float x, float y, std::int64_t now) {
    if (!_active) return std::nullopt;
    _active = false;
    if (now - _t >= PlayConst::SWIPE_MAX_MS) return std::nullopt;
    if (x == _x && y == _y) return std::nullopt;
    const float dx = x - _x;
    const float dy = y - _y;
    // A tie counts as vertical: dx 30 and dy 30 give DOWN.
    if (std::fabs(dx) > std::fabs(dy)) return dx < 0 ? Direction::LEFT : Direction::RIGHT;
    return dy < 0 ? Direction::UP : Direction::DOWN;
}

}  // namespace tolka

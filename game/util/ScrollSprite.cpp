/*
 * Scrolls a row or column of items by moving one content sprite behind a fixed clip rectangle.
 * Touches move the content directly, while step, run each frame, measures the speed during a drag
 * and carries the motion on after release. The resting range runs from _lower, which is 0 or
 * negative, up to 0. initData sets the items and the range, and init must be called before touches
 * or frames have an effect.
 */
#include "game/util/ScrollSprite.h"

#include <algorithm>
#include <cmath>

#include "runtime/input/TouchEvent.h"

namespace tolka {

namespace {

constexpr float UPPER = 0;
constexpr float SPRING = 0.3f;
constexpr float FRICTION = 0.9f;
// Negative, so the speed turns round as it is halved.
constexpr float BOUNCE = -0.5f;

}  // namespace

ScrollSprite::ScrollSprite() {
    setName("ScrollSprite");
    _content = add<rt::Sprite>();
}

std::vector<std::unique_ptr<rt::DisplayObject>> ScrollSprite::initData(
    std::vector<std::unique_ptr<rt::DisplayObject>> items, rt::Rect viewport, int direction,
    float spacing) {
    std::vector<std::unique_ptr<rt::DisplayObject>> previous;
    // The old items leave the content before the new ones enter, and their ownership passes to the
    // caller.
    for (rt::DisplayObject* item : _items) previous.push_back(_content->removeChild(item));
    _items.clear();
    _viewport = viewport;
    _direction = direction;
    setClipRect(viewport);
    const bool rows = direction == ROW;
    rt::DisplayObject* before = nullptr;
    for (auto& owned : items) {
        rt::DisplayObject* item = _content->addChild(std::move(owned));
        if (before) {
            // A given spacing is the distance between the starts of two items, not the gap between
            // them: with items 100 wide and the first at 0, -1 places them at 0, 100, 200 and 120
            // places them at 0, 120, 240.
            const float step =
                spacing == -1 ? (rows ? before->width() : before->height()) : spacing;
            if (rows) {
                item->setX(before->x() + step);
            } else {
                item->setY(before->y() + step);
            }
        }
        _items.push_back(item);
        before = item;
    }
    update();
    return previous;
}

void ScrollSprite::update() {
    const rt::Rect bounds = _content->localBounds();
    const bool rows = _direction == ROW;
    const float extent = _items.empty() ? 0 : (rows ? bounds.width : bounds.height);
    const float view = rows ? _viewport.width : _viewport.height;
    // A 500 long list in a 300 long view gives -200. A list shorter than the view gives 0, so both
    // ends coincide and it always springs back to 0.
    _lower = std::min(0.0f, -(extent - view));
}

float ScrollSprite::position() const {
    return _direction == ROW ? _content->x() : _content->y();
}

void ScrollSprite::setPosition(float position) {
    if (_direction == ROW) {
        _content->setX(position);
    } else {
        _content->setY(position);
    }
}

void ScrollSprite::init() {
    _speed = 0;
    _lastPosition = 0;
    _dragging = false;
    update();
    // A repeated init resets the motion but must not add second listeners, which would run step
    // twice a frame.
    if (_listening) return;
    _listening = true;
    _touchListener = on<rt::TouchEvent>(rt::TouchEvent::TOUCH,
                                        [this](rt::TouchEvent& event) { onTouch(event); });
    _frameListener = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { step(); });
}

void ScrollSprite::destroy() {
    if (!_listening) return;
    _listening = false;
    _dragging = false;
    removeEventListener(_touchListener);
    removeEventListener(_frameListener);
}

void ScrollSprite::onTouch(rt::TouchEvent& event) {
    // A new touch stops a glide at once. Moves count only after a touch that began on the content.
    if (event.getTouch(_content, rt::TouchPhase::Began)) {
        _dragging = true;
        _speed = 0;
        return;
    }
    if (!_dragging) return;
    if (const rt::Touch* moved = event.getTouch(_content, rt::TouchPhase::Moved)) {
        const bool rows = _direction == ROW;
        const float delta = rows ? moved->globalX - moved->previousGlobalX
                                 : moved->globalY - moved->previousGlobalY;
        setPosition(position() + delta);
    }
    if (event.getTouch(_content, rt::TouchPhase::Ended)) _dragging = false;
}

void ScrollSprite::step() {
    float pos = position();
    const bool rows = _direction == ROW;
    if (_dragging) {
        // The distance covered since the last dragged frame: 12 points in one frame give 12, and a
        // finger held still gives 0, so letting go then starts no glide.
        _speed = pos - _lastPosition;
        _lastPosition = pos;
    } else if (pos < _lower || pos > UPPER) {
        // Pulled past an end: spring back 30 % of the way a frame, snapping within a point.
        const float bound = pos < _lower ? _lower : UPPER;
        if (rows) _speed = 0;
        pos += (bound - pos) * SPRING;
        if (std::fabs(bound - pos) < 1) pos = bound;
        setPosition(pos);
    } else {
        pos += _speed;
        if (pos < _lower || pos > UPPER) {
            // Stopping exactly on the bound keeps the next frame out of the spring branch, so a
            // row can glide back. With _lower -200, position -195 and speed -20, the row stops at
            // -200 with speed 10; friction makes that 9, and the next frame reaches -191.
            pos = pos < _lower ? _lower : UPPER;
            _speed = rows ? BOUNCE * _speed : 0;
        }
        setPosition(pos);
    }
    if (_speed != 0) {
        _speed *= FRICTION;
        // Friction alone would only shrink the speed towards 0, so below 1 point a frame it is cut
        // off.
        if (std::fabs(_speed) < 1) _speed = 0;
    }
}

}  // namespace tolka

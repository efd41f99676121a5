/*
 * Finds touches by walking up from each touch's target through its parents, so a container also
 * matches touches on its descendants.
 */
#include "runtime/input/TouchEvent.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Sprite.h"

namespace rt {

namespace {
// The node itself counts as within; a null node or a null target gives false, so such touches are
// skipped.
bool within(const DisplayObject* node, const DisplayObject* target) {
    for (const DisplayObject* o = node; o; o = o->parent())
        if (o == target) return true;
    return false;
}
}  // namespace

const Touch* TouchEvent::getTouch(const DisplayObject* target, TouchPhase phase) const {
    for (const Touch& t : touches_)
        if (t.phase == phase && within(t.target, target)) return &t;
    return nullptr;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target) const {
    for (const Touch& t : touches_)
        if (within(t.target, target)) return &t;
    return nullptr;
}

Point TouchEvent::location(const Touch& touch, const DisplayObject& target) {
    return target.globalToLocal({touch.globalX, touch.globalY});
}

}  // namespace rt

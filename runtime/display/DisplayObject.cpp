/*
 * Computes geometry on demand from position, pivot, scale and rotation, with nothing cached.
 * Matrices are built by walking the parent pointers, and bounds are the subclass's localBounds()
 * carried through such a matrix. Point conversion and the size setters build on the same two
 * steps.
 */
#include "runtime/display/DisplayObject.h"

#include <algorithm>

#include "runtime/app/Stage.h"
#include "runtime/display/Sprite.h"

namespace rt {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() = default;

void DisplayObject::setAlpha(float v) {
    alpha_ = std::clamp(v, 0.0f, 1.0f);
}

void DisplayObject::setBrightness(float v) {
    brightness_ = std::clamp(v, -1.0f, 2.0f);
}

float DisplayObject::width() const {
    return bounds().width;
}

float DisplayObject::height() const {
    return bounds().height;
}

// Scales by the ratio of wanted to current width: at scale 2 and width 100, asking for 150 gives
// scale 3. A zero scale is first reset to 1, because a zero width offers no ratio to work from;
// content with no width keeps its scale.
void DisplayObject::setWidth(float w) {
    if (scaleX_ == 0) scaleX_ = 1;
    float actual = width();
    if (actual != 0) scaleX_ *= w / actual;
}

void DisplayObject::setHeight(float h) {
    if (scaleY_ == 0) scaleY_ = 1;
    float actual = height();
    if (actual != 0) scaleY_ *= h / actual;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    // The cast yields null when the topmost node is not a Stage, which is how a detached tree is
    // recognised.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

DisplayObject* DisplayObject::root() {
    DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent() {
    // Goes through the parent so that its removal events are sent.
    return parent_ ? parent_->removeChild(this) : nullptr;
}

Matrix DisplayObject::transformationMatrix() const {
    return Matrix::compose(x_, y_, pivotX_, pivotY_, scaleX_, scaleY_, rotation_);
}

Matrix DisplayObject::globalMatrix() const {
    return transformTo(nullptr);
}

Matrix DisplayObject::transformTo(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    Matrix m;
    // Each ancestor's transform is applied after those below it, and the walk stops before the
    // target's own transform. With a null target the root's transform is included.
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == targetSpace) return m;
        m = m.then(o->transformationMatrix());
    }
    if (!targetSpace) return m;
    // targetSpace is not an ancestor: go through the common root.
    return m.then(targetSpace->globalMatrix().inverted());
}

Rect DisplayObject::boundsIn(const DisplayObject* targetSpace) const {
    return transformTo(targetSpace).applyBounds(localBounds());
}

Rect DisplayObject::bounds() const {
    return parent_ ? boundsIn(parent_) : transformationMatrix().applyBounds(localBounds());
}

Point DisplayObject::globalToLocal(Point p) const {
    return globalMatrix().inverted().apply(p.x, p.y);
}

Point DisplayObject::localToGlobal(Point p) const {
    return globalMatrix().apply(p.x, p.y);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    // Sprite overrides this to search its children instead of testing a box.
    if (!visible_ || !touchable_) return nullptr;
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_;
}

}  // namespace rt

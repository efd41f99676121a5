/*
 * Owns an ordered list of children and keeps their parent pointers matched to it. List order is
 * drawing order, so later children lie on top and are hit first. Adding links the child before
 * announcing it, while removal announces first and unlinks afterwards, so events can bubble
 * through the parent in both cases. Listeners may change the tree during those events, which is
 * why removal checks its child again.
 */
#include "runtime/display/Sprite.h"

#include <algorithm>

#include "runtime/app/Stage.h"
#include "runtime/display/RenderContext.h"

namespace rt {

Sprite::Sprite() = default;

Sprite::~Sprite() {
    // Children go first, while their parent pointer is still valid for their own clean-up.
    while (!children_.empty()) {
        // Each child leaves the list before it is destroyed; no removal events are sent on this
        // path.
        std::unique_ptr<DisplayObject> last = std::move(children_.back());
        children_.pop_back();
        last->parent_ = nullptr;
    }
}

void Sprite::notifyStage(DisplayObject* child, bool added) {
    // Callers must have the child linked to this sprite at this moment, and off stage nobody is
    // told.
    if (!stage()) return;
    std::vector<DisplayObject*> all;
    Stage::collect(child, all);
    // A listener may destroy nodes later in the list, so each token is tested before its pointer
    // is used.
    std::vector<std::shared_ptr<const bool>> alive;
    for (DisplayObject* o : all) alive.push_back(o->aliveToken());
    const char* type = added ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (*alive[i] && all[i]->hasEventListener(type)) all[i]->dispatchEventWith(type);
}

DisplayObject* Sprite::addChildAt(std::unique_ptr<DisplayObject> child, int index) {
    if (!child) return nullptr;
    DisplayObject* raw = child.get();
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(child));
    raw->parent_ = this;
    shapeChanged();
    raw->dispatchEventWith(Event::ADDED, true);
    notifyStage(raw, true);
    return raw;
}

DisplayObject* Sprite::adopt(DisplayObject* child) {
    // Adopting itself or one of its ancestors would close a loop in the tree.
    if (!child || child == this ||
        (dynamic_cast<Sprite*>(child) && static_cast<Sprite*>(child)->contains(this)))
        return nullptr;
    if (child->parent_ == this) {
        // A child already here just moves to the top, without added or removed events.
        setChildIndex(child, numChildren() - 1);
        return child;
    }
    std::unique_ptr<DisplayObject> owned = child->removeFromParent();
    if (!owned) return nullptr;  // a root cannot be adopted: nobody could hand over ownership
    return addChildAt(std::move(owned), numChildren());
}

std::unique_ptr<DisplayObject> Sprite::removeChild(DisplayObject* child) {
    // An object that is not a child gives index -1, which removeChildAt answers with null.
    return removeChildAt(getChildIndex(child));
}

// Returns null for a bad index, and also when a listener has destroyed the child or moved it out
// of this sprite.
std::unique_ptr<DisplayObject> Sprite::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObject* raw = children_[index].get();
    std::shared_ptr<const bool> alive = raw->aliveToken();
    raw->dispatchEventWith(Event::REMOVED, true);
    notifyStage(raw, false);
    if (!*alive) return nullptr;
    // Listeners may have moved things around: find the child again.
    int now = getChildIndex(raw);
    if (now < 0) return nullptr;
    std::unique_ptr<DisplayObject> out = std::move(children_[now]);
    children_.erase(children_.begin() + now);
    out->parent_ = nullptr;
    shapeChanged();
    return out;
}

void Sprite::removeChildren(int begin, int end) {
    if (end < 0 || end > numChildren()) end = numChildren();
    // Runs backwards so that removals do not shift the indexes still to come; the inner check
    // covers listeners that remove more children. The end is exclusive: (1, 3) removes children 2
    // and 1.
    for (int i = end - 1; i >= begin; --i)
        if (i < numChildren()) (void)removeChildAt(i);
}

DisplayObject* Sprite::getChildAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[index].get() : nullptr;
}

DisplayObject* Sprite::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void Sprite::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    // The index is the final position, counted after the child is taken out: moving A to 2 in A B
    // C D gives B C A D.
    index = std::clamp(index, 0, numChildren() - 1);
    std::unique_ptr<DisplayObject> owned = std::move(children_[from]);
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(owned));
    shapeChanged();
}

void Sprite::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia >= 0 && ib >= 0) std::swap(children_[ia], children_[ib]);
    shapeChanged();
}

bool Sprite::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void Sprite::setMask(std::unique_ptr<DisplayObject> mask) {
    // The mask is owned but is not a child, and its parent pointer is not set here. Its bounds()
    // therefore applies just its own transform, giving a box in this sprite's space.
    mask_ = std::move(mask);
}

// Returns the deepest object hit, never this sprite itself, so gaps between children let the touch
// through. A mask limits hits by its bounding box, not by its alpha.
DisplayObject* Sprite::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (clipRect_ && !clipRect_->contains(local.x, local.y)) return nullptr;
    if (mask_ && !mask_->bounds().contains(local.x, local.y)) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[i].get();
        if (!c->visible() || !c->touchable()) continue;
        // Takes the point from this sprite's space into the child's.
        Point p = c->transformationMatrix().inverted().apply(local.x, local.y);
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    return nullptr;
}

Rect Sprite::boundsIn(const DisplayObject* targetSpace) const {
    if (children_.empty()) {
        Point p = transformTo(targetSpace).apply(0, 0);
        return {p.x, p.y, 0, 0};
    }
    // Starts from a real child because an empty rectangle would pull the origin into the union.
    // Children spanning 10 to 30 and 50 to 60 give x 10 and width 50; hidden ones count too.
    Rect first = children_.front()->boundsIn(targetSpace);
    float l = first.x, t = first.y, r = first.right(), b = first.bottom();
    for (std::size_t i = 1; i < children_.size(); ++i) {
        Rect c = children_[i]->boundsIn(targetSpace);
        l = std::min(l, c.x);
        t = std::min(t, c.y);
        r = std::max(r, c.right());
        b = std::max(b, c.bottom());
    }
    return {l, t, r - l, b - t};
}

Rect Sprite::localBounds() const {
    return boundsIn(this);
}

void Sprite::renderChildren(RenderContext& ctx, float alpha) {
    for (const auto& c : children_) {
        if (!c->visible() || c->alpha() <= 0 || c->scaleX() == 0 || c->scaleY() == 0) continue;
        ctx.push(*c);
        // Passes this container's alpha alone, as each child multiplies in its own when it
        // renders.
        c->render(ctx, alpha);
        ctx.pop();
    }
}

void Sprite::render(RenderContext& ctx, float parentAlpha) {
    float alpha = parentAlpha * this->alpha();
    // No popClip is due here, since a failed pushClip has already restored the clip.
    if (clipRect_ && !ctx.pushClip(*clipRect_)) return;
    // A container's brightness filter covers everything inside it.
    if (brightness() != 0) ctx.pushBrightness(brightness());
    if (mask_)
        ctx.renderMasked(*this, *mask_, alpha);
    else
        renderChildren(ctx, alpha);
    if (brightness() != 0) ctx.popBrightness();
    if (clipRect_) ctx.popClip();
}

}  // namespace rt

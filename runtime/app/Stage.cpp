#include "runtime/app/Stage.h"

#include "runtime/display/RenderContext.h"

namespace rt {

Stage::Stage(Runtime& runtime)
    : runtime_(runtime), overlay_(std::make_unique<Sprite>()), touches_(*this) {
    setName("Stage");
    overlay_->setName("overlay");
}

Stage::~Stage() = default;

void Stage::collect(DisplayObject* root, std::vector<DisplayObject*>& out) {
    out.push_back(root);
    if (auto* s = dynamic_cast<Sprite*>(root))
        for (int i = 0; i < s->numChildren(); ++i) collect(s->getChildAt(i), out);
}

void Stage::collectListeners(DisplayObject* root) {
    static const std::string enterFrame = Event::ENTER_FRAME;
    if (root->hasEventListener(enterFrame)) frameList_.emplace_back(root, root->aliveToken());
    if (auto* s = dynamic_cast<Sprite*>(root))
        for (int i = 0; i < s->numChildren(); ++i) collectListeners(s->getChildAt(i));
}

void Stage::broadcastEnterFrame(Millis elapsedMs) {
    lastFrameMs_ = elapsedMs;
    // The listeners are gathered again only when some tree or listener changed since.
    if (frameListGeneration_ != shapeGeneration()) {
        frameList_.clear();  // keeps its capacity: no allocation in a steady scene
        collectListeners(this);
        collectListeners(overlay_.get());
        frameListGeneration_ = shapeGeneration();
    }
    // A listener may destroy objects later in the list: their tokens say so.
    Event e(Event::ENTER_FRAME);
    for (auto& [obj, alive] : frameList_)
        if (*alive) obj->dispatchEvent(e);
}

DisplayObject* Stage::hitTestStage(Point p) {
    if (DisplayObject* hit = overlay_->hitTest(p)) return hit;
    if (!visible() || !touchable()) return nullptr;
    DisplayObject* hit = hitTest(p);
    return hit ? hit : (touchable() ? this : nullptr);
}

void Stage::renderAll(RenderContext& ctx) {
    render(ctx, 1);
    if (overlay_->visible()) {
        ctx.push(*overlay_);
        overlay_->render(ctx, 1);
        ctx.pop();
    }
}

}  // namespace rt

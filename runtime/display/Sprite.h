#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

// A container. It owns its children; game code keeps the plain pointers addChild returns.
// An optional clip rectangle (local coordinates) and a pixel mask restrict what is drawn.
class Sprite : public DisplayObject {
  public:
    Sprite();
    ~Sprite() override;

    // Adds a child on top and returns it (taken from its previous parent first if it has one).
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        addChildAt(std::unique_ptr<DisplayObject>(std::move(child)), numChildren());
        return raw;
    }
    // Constructs a child in place on top and returns it.
    template <class T, class... Args>
    T* add(Args&&... args) {
        return addChild(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Inserts a child at index (clamped to 0..numChildren).
    DisplayObject* addChildAt(std::unique_ptr<DisplayObject> child, int index);
    // Moves an object that already lives elsewhere in the tree to the top of this container.
    DisplayObject* adopt(DisplayObject* child);
    // Detaches a child and hands over ownership; null if it is not a child.
    [[nodiscard]] std::unique_ptr<DisplayObject> removeChild(DisplayObject* child);
    // Detaches the child at index; null if out of range.
    [[nodiscard]] std::unique_ptr<DisplayObject> removeChildAt(int index);
    // Destroys every child (or those in [begin, end) when given).
    void removeChildren(int begin = 0, int end = -1);
    // Number of children.
    int numChildren() const { return static_cast<int>(children_.size()); }
    // The child at index, or null.
    DisplayObject* getChildAt(int index) const;
    // The first child of that name, or null.
    DisplayObject* getChildByName(const std::string& name) const;
    // Index of a child, or -1.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to index (clamped).
    void setChildIndex(DisplayObject* child, int index);
    // Swaps the places of two children.
    void swapChildren(DisplayObject* a, DisplayObject* b);
    // True when obj is this container or lies below it.
    bool contains(const DisplayObject* obj) const;

    // Drawing (and hits) are cut to this local rectangle; nullopt removes it.
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rect> r) { clipRect_ = r; }
    // A pixel mask in local coordinates: only where the mask has alpha is the content shown.
    // The sprite owns the mask; it is not a child and is not hit.
    void setMask(std::unique_ptr<DisplayObject> mask);
    // The mask, or null.
    DisplayObject* mask() const { return mask_.get(); }

    DisplayObject* hitTest(Point local) override;
    Rect boundsIn(const DisplayObject* targetSpace) const override;
    Rect localBounds() const override;
    void render(RenderContext& ctx, float parentAlpha) override;
    const char* typeName() const override { return "Sprite"; }

    // Draws the children only, with the accumulated alpha.
    void renderChildren(RenderContext& ctx, float alpha);

  private:
    void notifyStage(DisplayObject* child, bool added);
    std::vector<std::unique_ptr<DisplayObject>> children_;
    std::optional<Rect> clipRect_;
    std::unique_ptr<DisplayObject> mask_;
};

}  // namespace rt

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/events/EventDispatcher.h"
#include "runtime/render/BlendMode.h"
#include "runtime/render/Matrix.h"
#include "runtime/render/Rect.h"

namespace rt {

class Sprite;
class Stage;
class RenderContext;

// Base of everything in the display tree. Children are owned by their parent; a node
// destroyed while tweens or touches refer to it is removed from them first.
class DisplayObject : public EventDispatcher {
  public:
    DisplayObject();
    ~DisplayObject() override;

    // Position of the pivot in the parent, in points.
    float x() const { return x_; }
    void setX(float v) { x_ = v; }
    float y() const { return y_; }
    void setY(float v) { y_ = v; }
    // Sets x and y.
    void setPosition(float px, float py) { x_ = px, y_ = py; }
    // The local point placed at (x, y), around which scale and rotation apply.
    float pivotX() const { return pivotX_; }
    void setPivotX(float v) { pivotX_ = v; }
    float pivotY() const { return pivotY_; }
    void setPivotY(float v) { pivotY_ = v; }
    // Sets both pivot coordinates.
    void setPivot(float px, float py) { pivotX_ = px, pivotY_ = py; }
    // Horizontal scale factor.
    float scaleX() const { return scaleX_; }
    void setScaleX(float v) { scaleX_ = v; }
    // Vertical scale factor.
    float scaleY() const { return scaleY_; }
    void setScaleY(float v) { scaleY_ = v; }
    // Uniform scale: reads scaleX, writes both.
    float scale() const { return scaleX_; }
    void setScale(float v) { scaleX_ = scaleY_ = v; }
    // Rotation in radians, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float v) { rotation_ = v; }
    // Opacity 0..1, multiplied down the tree.
    float alpha() const { return alpha_; }
    void setAlpha(float v);
    // Hidden objects are neither drawn nor hit.
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Untouchable objects (and their children) are skipped by hit tests.
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    // How the object is blended when drawn.
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    // Brightness filter: -1 (black) .. 0 (unchanged) .. 1 (white).
    float brightness() const { return brightness_; }
    void setBrightness(float v);
    // Name used by lookups and dumps; defaults to the texture or class the node was made from.
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The name, or the class name when none was given (what dumps and scripts see).
    std::string displayName() const { return name_.empty() ? typeName() : name_; }

    // Width of the bounds in the parent's space; setting it scales the object.
    float width() const;
    void setWidth(float w);
    // Height of the bounds in the parent's space; setting it scales the object.
    float height() const;
    void setHeight(float h);

    // The container holding this object, or null.
    Sprite* parent() const { return parent_; }
    // The stage this object is on, or null when off stage.
    Stage* stage() const;
    // The topmost ancestor (the object itself when it has no parent).
    DisplayObject* root();
    // Detaches the object from its parent and hands over ownership (null if it had none).
    std::unique_ptr<DisplayObject> removeFromParent();

    // Local -> parent transform.
    Matrix transformationMatrix() const;
    // Local -> stage (or root) transform.
    Matrix globalMatrix() const;
    // Local -> targetSpace transform (targetSpace must be an ancestor; null = root space).
    Matrix transformTo(const DisplayObject* targetSpace) const;
    // Bounds in the space of targetSpace (null = root / stage space).
    virtual Rect boundsIn(const DisplayObject* targetSpace) const;
    // Bounds in the parent's space.
    Rect bounds() const;
    // Stage point to local coordinates.
    Point globalToLocal(Point p) const;
    // Local point to stage coordinates.
    Point localToGlobal(Point p) const;

    // The object under a local point, honouring visible and touchable (null if none).
    virtual DisplayObject* hitTest(Point local);
    // Bounds of the content in local coordinates, before the object's own transform.
    virtual Rect localBounds() const = 0;
    // Draws the object (and children) with the accumulated parent alpha.
    virtual void render(RenderContext& ctx, float parentAlpha) = 0;
    // The class name used in dumps ("Image", "Sprite", ...).
    virtual const char* typeName() const = 0;
    // The sub-texture shown, for dumps (empty if none).
    virtual std::string textureName() const { return {}; }
    // The text shown, for dumps (nullopt if the object holds none).
    virtual std::optional<std::string> text() const { return std::nullopt; }

  protected:
    EventDispatcher* bubbleParent() const override;

  private:
    friend class Sprite;
    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1, brightness_ = 0;
    bool visible_ = true;
    bool touchable_ = true;
    BlendMode blendMode_ = BlendMode::Normal;
    std::string name_;
    Sprite* parent_ = nullptr;
};

}  // namespace rt

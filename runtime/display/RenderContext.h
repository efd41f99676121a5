#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/render/RenderDevice.h"

namespace rt {

class DisplayObject;
class Sprite;
class TextRenderer;
class TextureSource;

// State carried down the tree while drawing: the current transform, clip stack, the device and
// the text renderer that text fields draw with.
class RenderContext {
  public:
    // A context drawing to device, text laid out by text.
    RenderContext(RenderDevice& device, TextRenderer& text);

    // The device.
    RenderDevice& device() { return device_; }
    // What text fields draw with.
    TextRenderer& text() { return text_; }
    // The local -> stage transform of the object being drawn.
    const Matrix& matrix() const { return matrix_; }
    // Enters an object: its transform is pushed; pop restores the parent's.
    void push(const DisplayObject& obj);
    // Enters a local transform that is not an object (e.g. one particle).
    void push(const Matrix& local);
    void pop();
    // Intersects the clip with a local rectangle of the current object; popClip restores.
    // Returns false when nothing remains visible.
    bool pushClip(const Rect& local);
    void popClip();
    // Adds a container's brightness to everything drawn until popBrightness.
    void pushBrightness(float b);
    void popBrightness();
    // Draws a quad with the current transform; the object's and its containers' brightness
    // and the object's blend mode apply.
    void drawQuad(const DisplayObject& obj, const TextureSource* tex, const Rect& source,
                  const Rect& local, Color color, float alpha);

    // Draws a sprite's children so that only the pixels where mask has alpha remain.
    void renderMasked(Sprite& content, DisplayObject& mask, float alpha);

  private:
    RenderDevice& device_;
    TextRenderer& text_;
    Matrix matrix_;
    std::vector<Matrix> matrices_;
    std::vector<std::optional<Rect>> clips_;
    std::optional<Rect> clip_;
    std::vector<float> brightnessStack_;
    float brightness_ = 0;
    std::shared_ptr<TextureSource> bodyTarget_, maskTarget_, composite_;
};

}  // namespace rt

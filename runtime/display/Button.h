#pragma once

#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/textures/Texture.h"

namespace rt {

class Image;
class TextField;

// An image button: shows its down state (or shrinks slightly) while pressed and dispatches
// Event::TRIGGERED (bubbling) when a touch that began on it ends on it.
class Button : public Sprite {
  public:
    // A button of an up texture, an optional down texture and an optional label.
    explicit Button(TexturePtr up, const std::string& label = "", TexturePtr down = nullptr);

    // Disabled buttons are shown faded and do not trigger.
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    // Changes the textures.
    void setUpState(TexturePtr up);
    void setDownState(TexturePtr down);
    // The label's text field (created on first use).
    TextField& label();
    // Scale while pressed when there is no down texture (0.9 by default).
    void setScaleWhenDown(float s) { scaleWhenDown_ = s; }

    const char* typeName() const override { return "Button"; }
    std::string textureName() const override;

  private:
    void onTouch(class TouchEvent& e);
    void setPressed(bool pressed);
    Sprite* contents_;
    Image* image_;
    TextField* label_ = nullptr;
    TexturePtr up_, down_;
    bool enabled_ = true;
    bool pressed_ = false;
    float scaleWhenDown_ = 0.9f;
};

}  // namespace rt

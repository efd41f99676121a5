/*
 * Keeps two display states in step with one touch. The picture and the optional label sit in an
 * inner sprite, so shrinking or fading that sprite leaves the button's own scale and alpha to its
 * user. Touches go through onTouch to setPressed, which picks the picture or scale, and a release
 * inside the face bubbles TRIGGERED.
 */
#include "runtime/display/Button.h"

#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"

namespace rt {

Button::Button(TexturePtr up, const std::string& label, TexturePtr down)
    : up_(std::move(up)), down_(std::move(down)) {
    setName(up_ ? up_->name() : "Button");
    contents_ = add<Sprite>();
    contents_->setName("contents");
    image_ = contents_->add<Image>(up_);
    // Needs contents_ to exist already, since label() adds the text field to it.
    if (!label.empty()) this->label().setText(label);
    on<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) { onTouch(e); });
}

void Button::setEnabled(bool v) {
    enabled_ = v;
    setPressed(false);
    contents_->setAlpha(v ? 1.0f : 0.5f);
}

void Button::setUpState(TexturePtr up) {
    up_ = std::move(up);
    // A press that is showing the down picture keeps it; the new up picture then appears on
    // release.
    if (!pressed_ || !down_) image_->setTexture(up_);
}

void Button::setDownState(TexturePtr down) {
    down_ = std::move(down);
    if (pressed_) setPressed(true);
}

TextField& Button::label() {
    if (!label_) {
        float w = up_ ? up_->width() : 100, h = up_ ? up_->height() : 40;
        label_ = contents_->add<TextField>(w, h, "", "Verdana", 16, 0x000000, true);
        // Touches pass through the text to the image beneath.
        label_->setTouchable(false);
    }
    return *label_;
}

std::string Button::textureName() const {
    return image_->textureName();
}

void Button::setPressed(bool pressed) {
    pressed_ = pressed;
    if (down_) {
        image_->setTexture(pressed ? down_ : up_);
        return;
    }
    // Without a down picture the face shrinks around its centre.
    float s = pressed ? scaleWhenDown_ : 1.0f;
    Rect r = image_->localBounds();
    contents_->setScale(s);
    // Half the lost size goes on each side: a face 100 wide at 0.9 moves right by 5.
    contents_->setPosition(r.width * (1 - s) / 2, r.height * (1 - s) / 2);
}

void Button::onTouch(TouchEvent& e) {
    const Touch* t = e.getTouch(this);
    if (!t || !enabled_) return;
    if (t->phase == TouchPhase::Began) {
        setPressed(true);
    } else if (t->phase == TouchPhase::Moved) {
        Point p = globalToLocal({t->globalX, t->globalY});
        Rect r = image_->localBounds();
        // Sliding off the face releases it and sliding back presses it again.
        setPressed(r.contains(p.x, p.y));
    } else if (t->phase == TouchPhase::Ended) {
        // Read before setPressed(false) clears it.
        bool wasPressed = pressed_;
        setPressed(false);
        Point p = globalToLocal({t->globalX, t->globalY});
        if (wasPressed && image_->localBounds().contains(p.x, p.y))
            dispatchEventWith(Event::TRIGGERED, true);
    }
}

}  // namespace rt

#include "game/objects/LabelBtnObj.h"

#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {

LabelBtnObj::LabelBtnObj(float width, float height, const std::string& label, std::uint32_t rgb) {
    setName("LabelBtnObj");
    _box = add<rt::Quad>(width, height, rgb);
    _label = add<rt::TextField>(width, height, label, "Verdana", 18, 0xFFFFFF, true);
    _label->setTouchable(false);
    // A tap on the box (the label takes no touches) becomes the button's trigger.
    addEventListener(rt::TouchEvent::TAP, [this](rt::Event& event) {
        event.stopPropagation();
        dispatchEventWith(rt::Event::TRIGGERED, true);
    });
}

void LabelBtnObj::setLabel(const std::string& label) {
    _label->setText(label);
}

}  // namespace tolka

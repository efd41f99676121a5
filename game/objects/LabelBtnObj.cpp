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
    addEventListener(rt::TouchEvent::TAP, [this](rt::Event& event) {
        if (event.target() != this && !contains(dynamic_cast<rt::DisplayObject*>(event.target()))) {
            return;
        }
        event.stopPropagation();
        dispatchEventWith(rt::Event::TRIGGERED, true);
    });
}

void LabelBtnObj::setLabel(const std::string& label) {
    _label->setText(label);
}

}  // namespace tolka

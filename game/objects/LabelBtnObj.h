#pragma once

#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Quad;
class TextField;
}  // namespace rt

namespace tolka {

// A plain rectangular button with a text label, for controls whose pictures come later. A tap
// dispatches Event::TRIGGERED (bubbling), like an image button.
class LabelBtnObj : public rt::Sprite {
  public:
    LabelBtnObj(float width, float height, const std::string& label, std::uint32_t rgb = 0xE8743B);

    void setLabel(const std::string& label);
    rt::TextField* labelTxt() const { return _label; }

  private:
    rt::Quad* _box = nullptr;
    rt::TextField* _label = nullptr;
};

}  // namespace tolka

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Button.h"
#include "runtime/display/Sprite.h"

namespace rt {
class TextureLibrary;
}

namespace tolka {

// Buttons of the play popups, in the current language: a press clicks and runs its action.
struct PlayButtons {
    // A button named `name` (for lookups and scripts) showing the picture `base` of an atlas.
    static rt::Button* add(rt::Sprite& parent, rt::TextureLibrary& atlas, const std::string& name,
                           const std::string& base, float x, float y, std::function<void()> action);
};

}  // namespace tolka

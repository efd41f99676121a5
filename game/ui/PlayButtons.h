#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Button.h"
#include "runtime/display/Sprite.h"

namespace tolka {

// Buttons of the play popups: the picture comes from the play atlas, else the shared one; a
// press clicks and runs its action.
struct PlayButtons {
    static rt::TexturePtr texture(const std::string& name);
    static rt::Button* add(rt::Sprite& parent, const std::string& name, float x, float y,
                           std::function<void()> action);
};

}  // namespace tolka

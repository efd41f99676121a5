#pragma once

#include <any>

#include "runtime/display/Sprite.h"

namespace tolka {

// A shared popup: built once, then init (fill, show, listen), hide (stop listening, start
// closing) and destroy (invisible). Game opens and closes them by name behind its dim layer.
class GamePop : public rt::Sprite {
  public:
    GamePop() { setVisible(false); }

    // Opens with the caller's datum (a stage number, a draw type, the charge tab's name...).
    virtual void init(const std::any& data) = 0;
    void init() { init(std::any()); }
    virtual void hide() = 0;
    virtual void destroy() { setVisible(false); }
    // Builds the content ahead of use; staged popups report to Game.makeScreenHandler.
    virtual void drawScreen() {}
};

}  // namespace tolka

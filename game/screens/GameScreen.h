#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/input/KeyboardEvent.h"

namespace tolka {

// A full-stage screen: built once, drawn once, then entered with initialize and left with
// disposeTemporarily (invisible and deaf until entered again).
class GameScreen : public rt::Sprite {
  public:
    GameScreen() { setVisible(false); }

    virtual void initialize() { setVisible(true); }
    virtual void disposeTemporarily() { setVisible(false); }
    // Builds the screen's content; staged screens report to Game.makeScreenHandler at the end.
    virtual void drawScreen() {}
    // The application lost focus while this screen was shown.
    virtual void pauseGame() {}
    // A key other than back, while this screen is shown (arrows and WASD arrive as arrows).
    virtual void keyDown(rt::KeyboardEvent&) {}
};

}  // namespace tolka

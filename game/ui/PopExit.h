#pragma once

#include <functional>

#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class TextField;
}  // namespace rt

namespace tolka {

class Main;

// The exit confirmation in the overlay layer, opened and closed by the back key. OK ends the
// application; while it shows, the game below takes no touches.
class PopExit : public rt::Sprite {
  public:
    // onQuit ends the application.
    explicit PopExit(std::function<void()> onQuit);

    void setMain(Main* main) { _main = main; }
    // Opens the popup, or closes it when it shows.
    void init();
    void close();

    rt::Button* okBtn() const { return _okBtn; }
    rt::Button* cancelBtn() const { return _cancelBtn; }

  private:
    void listen(bool on);

    Main* _main = nullptr;
    std::function<void()> _onQuit;
    rt::TextField* _msgTxt = nullptr;
    rt::Button* _okBtn = nullptr;
    rt::Button* _cancelBtn = nullptr;
};

}  // namespace tolka

#pragma once

#include <functional>

#include "runtime/display/Sprite.h"

namespace rt {
class Button;
}

namespace tolka {

// The pause popup of the play screen: home, resume and restart.
class PopPause : public rt::Sprite {
  public:
    // What the play screen does on each button.
    struct Choices {
        std::function<void()> home;
        std::function<void()> resume;
        std::function<void()> restart;
    };

    explicit PopPause(Choices choices);

    void init();
    void destroy();

    rt::Button* homeBtn() const { return _home; }
    rt::Button* resumeBtn() const { return _resume; }
    rt::Button* restartBtn() const { return _restart; }

  private:
    void respond(bool on);
    // Home or restart: the sound comes back, the popup closes, the game is left.
    void leave(const std::function<void()>& step);

    Choices _choices;
    rt::Button* _home = nullptr;
    rt::Button* _resume = nullptr;
    rt::Button* _restart = nullptr;
};

}  // namespace tolka

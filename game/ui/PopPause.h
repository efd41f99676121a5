#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class Button;
}

namespace tolka {

class InGame;

// The pause popup of the play screen: home, resume and restart.
class PopPause : public rt::Sprite {
  public:
    explicit PopPause(InGame& inGame);

    void init();
    void destroy();

    rt::Button* homeBtn() const { return _home; }
    rt::Button* resumeBtn() const { return _resume; }
    rt::Button* restartBtn() const { return _restart; }

  private:
    void respond(bool on);
    // Home or restart: the sound comes back, the popup closes, the game is left.
    void leave(void (InGame::*step)());

    InGame& _inGame;
    rt::Button* _home = nullptr;
    rt::Button* _resume = nullptr;
    rt::Button* _restart = nullptr;
};

}  // namespace tolka

#pragma once

#include <functional>
#include <string>

#include "runtime/display/Sprite.h"

namespace tolka {

class Game;
class LabelBtnObj;

// The bottom buttons of a lobby screen: change mode, mailbox, invitations, character shop, and
// play, which opens the pre-game popup.
class LowBtnObj : public rt::Sprite {
  public:
    // modeKey is the message that offers the other mode ("gotoSurvival" / "gotoMission").
    LowBtnObj(Game& game, std::string modeKey, std::function<void()> onPlay);

    // Starts or stops listening to the buttons.
    void listen(bool on);
    // Brings the buttons back (rising from below when animated) or takes them away.
    void show(bool animated);
    void hide();

    LabelBtnObj* playBtn() const { return _buttons[PLAY]; }
    LabelBtnObj* modeBtn() const { return _buttons[MODE]; }

  private:
    static constexpr int MODE = 0;
    static constexpr int MAIL = 1;
    static constexpr int INVITE = 2;
    static constexpr int CHAR = 3;
    static constexpr int PLAY = 4;
    static constexpr int COUNT = 5;

    void press(int index);

    Game& _game;
    std::string _modeKey;
    std::function<void()> _onPlay;
    LabelBtnObj* _buttons[COUNT] = {};
};

}  // namespace tolka

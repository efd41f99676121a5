#pragma once

#include <string>

#include "game/ui/PopPanel.h"

namespace tolka {

class Game;

// The settings popup: sound, push, nickname, data reset and the links.
class PopSetup : public PopPanel {
  public:
    explicit PopSetup(Game& game);

    // Shows a nickname the server accepted.
    void updateNick(const std::string& nick);
    const std::string& nick() const { return _nick; }

  private:
    std::string _nick;
};

}  // namespace tolka

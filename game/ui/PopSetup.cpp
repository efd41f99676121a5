#include "game/ui/PopSetup.h"

#include "game/Game.h"

namespace tolka {

PopSetup::PopSetup(Game& game) : PopPanel("설정", "Settings", [&game] { game.hidePop("setup"); }) {
    setName("PopSetup");
}

void PopSetup::updateNick(const std::string& nick) {
    _nick = nick;
}

}  // namespace tolka

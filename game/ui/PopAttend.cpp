#include "game/ui/PopAttend.h"

#include "game/Game.h"

namespace tolka {

PopAttend::PopAttend(Game& game)
    : PopPanel("출석 체크", "Attendance",
               [&game] {
                   game.hidePop("attend");
                   game.initPrePopup();
               }),
      _game(game) {
    setName("PopAttend");
}

void PopAttend::drawScreen() {
    _game.makeScreenHandler(this);
}

}  // namespace tolka

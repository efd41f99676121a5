#include "game/ui/PopBerry.h"

#include "game/Game.h"

namespace tolka {

PopBerry::PopBerry(Game& game)
    : PopPanel("딸기 상점", "Strawberry shop", [&game] { game.hidePop("berry"); }) {
    setName("PopBerry");
}

}  // namespace tolka

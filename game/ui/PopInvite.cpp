#include "game/ui/PopInvite.h"

#include "game/Game.h"

namespace tolka {

PopInvite::PopInvite(Game& game)
    : PopPanel("친구 초대", "Invite friends", [&game] { game.hidePop("invite"); }) {
    setName("PopInvite");
}

}  // namespace tolka

#include "game/ui/PopMail.h"

#include "game/Game.h"

namespace tolka {

PopMail::PopMail(Game& game) : PopPanel("우편함", "Mailbox", [&game] { game.hidePop("mail"); }) {
    setName("PopMail");
}

}  // namespace tolka

#include "game/ui/PopCharge.h"

#include "game/Game.h"

namespace tolka {

PopCharge::PopCharge(Game& game) : PopPanel("충전", "Charge", [&game] { game.hidePop("charge"); }) {
    setName("PopCharge");
}

void PopCharge::init(const std::any& data) {
    const std::string* name = std::any_cast<std::string>(&data);
    _tab = name && *name == "gold" ? TAB_GOLD : TAB_FREE;
    PopPanel::init(data);
}

}  // namespace tolka

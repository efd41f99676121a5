#include "game/ui/PopCharBuy.h"

#include "game/Game.h"

namespace tolka {

PopCharBuy::PopCharBuy(Game& game)
    : PopPanel("캐릭터 뽑기", "Character draw", [&game] { game.hidePop("charbuy"); }) {
    setName("PopCharBuy");
}

void PopCharBuy::init(const std::any& data) {
    const int* type = std::any_cast<int>(&data);
    _type = type ? *type : 0;
    _granted = false;
    PopPanel::init(data);
}

}  // namespace tolka

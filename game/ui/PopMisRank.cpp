#include "game/ui/PopMisRank.h"

#include "game/Game.h"

namespace tolka {

PopMisRank::PopMisRank(Game& game)
    : PopPanel("스테이지 랭킹", "Stage ranking", [&game] { game.hidePop("misrank"); }) {
    setName("PopMisRank");
}

void PopMisRank::init(const std::any& data) {
    const int* stage = std::any_cast<int>(&data);
    _stage = stage ? *stage : -1;
    PopPanel::init(data);
}

}  // namespace tolka

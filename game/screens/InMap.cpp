#include "game/screens/InMap.h"

#include <algorithm>

#include "game/Main.h"
#include "game/manager/MyDataMgr.h"

namespace tolka {

namespace {

int frontierStage() {
    return std::min(MyDataMgr::getInstance().myStage(), MyDataMgr::MAX_STAGE - 1);
}

}  // namespace

InMap::InMap(Game& game) : LobbyScreen(game, 0x3C8DD9, MyDataMgr::MODE_MISSION, "gotoSurvival") {
    setName("InMap");
}

std::string InMap::headline() const {
    return Main::text("스테이지 ", "Stage ") + std::to_string(frontierStage() + 1);
}

void InMap::choosePlay() {
    MyDataMgr::getInstance().setNowGameStage(frontierStage());
}

}  // namespace tolka

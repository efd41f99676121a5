#include "game/screens/InRank.h"

#include "game/Main.h"
#include "game/manager/MyDataMgr.h"

namespace tolka {

InRank::InRank(Game& game) : LobbyScreen(game, 0x6A3FB5, MyDataMgr::MODE_SURVIVAL, "gotoMission") {
    setName("InRank");
}

std::string InRank::headline() const {
    return Main::text("최고 점수 ", "Best ") +
           std::to_string(MyDataMgr::getInstance().mySuvScore());
}

}  // namespace tolka

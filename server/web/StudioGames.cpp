/*
 * Holds the studio's games in a fixed table and hands out views of it, so the spans and pointers
 * it returns stay valid while the program runs.
 */
#include "server/web/StudioGames.h"

#include <array>

namespace tolka::server {
namespace {

// The order here is the order on the more-games page. The released flag chooses between the "Out
// now" and "Coming soon" labels.
const std::array<StudioGame, 3> kGames = {{
    {"M0084", "Tolka", "Tolka",
     "같은 과일을 밀어 합치는 4x4 퍼즐. 60초 서바이벌과 미션 모드로 친구와 점수를 겨뤄 보세요.",
     "Slide matching fruits together on a 4x4 board. Race the 60-second clock in survival or "
     "clear the mission map, and compare scores with friends.",
     "#e8574a", true},
    {"M0091", "등불 나룻배", "Lantern Ferry",
     "강 위의 징검돌을 돌려 길을 잇고, 등불 나룻배를 밤의 부두까지 데려다주세요.",
     "Turn the stepping stones to join a path and bring the lantern ferry safely to the night "
     "harbour.",
     "#3f7fbf", false},
    {"M0097", "단추 정원", "Button Garden",
     "알록달록한 단추를 색과 모양대로 심어 정원을 가꾸는 느긋한 정리 퍼즐입니다.",
     "A relaxed sorting puzzle: plant colourful buttons by colour and shape and watch your "
     "garden grow.",
     "#5aa85a", false},
}};

}  // namespace

std::span<const StudioGame> studioGames() {
    return kGames;
}

// Exact, case-sensitive match. Callers must handle null for an id not listed.
const StudioGame* findStudioGame(const std::string& code) {
    for (const auto& game : kGames) {
        if (game.code == code) return &game;
    }
    return nullptr;
}

}  // namespace tolka::server

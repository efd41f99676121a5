#pragma once

#include <span>
#include <string>

namespace tolka::server {

// One game of the studio's catalogue, as the more-games and board pages show it.
struct StudioGame {
    std::string code;  // catalogue id, the same kind of id as the client's game id
    std::string nameKo, nameEn;
    std::string blurbKo, blurbEn;
    std::string colour;  // badge colour, CSS
    bool released = false;
};

std::span<const StudioGame> studioGames();
const StudioGame* findStudioGame(const std::string& code);  // null for an unknown code

}  // namespace tolka::server

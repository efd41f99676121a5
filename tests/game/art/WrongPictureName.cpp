// Must not compile: "okBtn" is a picture of game2, not of game1 (see tests/game/CMakeLists.txt).
#include "game/ArtNames.h"

namespace tolka {
const char* const wrong = "okBtn"_game1;
}  // namespace tolka

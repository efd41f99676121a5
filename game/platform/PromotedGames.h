#pragma once

#include <cstdio>
#include <string>

namespace tolka {

// The studio's other games that the desktop ad network advertises. Game i is frame i of the
// network's pictures (adPageBg, adPageIcon, adRectBg; adPageTitle: Korean i, English 3 + i).
struct PromotedGame {
    const char* taglineKo;
    const char* taglineEn;
};

inline constexpr int PROMOTED_GAME_COUNT = 3;

inline constexpr PromotedGame PROMOTED_GAMES[PROMOTED_GAME_COUNT] = {
    {"씨앗을 심고 과일을 키워\n나만의 정원을 꾸며 보세요!",
     "Plant seeds, grow fruit and\nbuild the garden of your dreams!"},
    {"밤하늘의 별을 이어\n별자리를 완성하세요!",
     "Link the stars of the night sky\nand light up every constellation!"},
    {"작은 배를 타고 떠나는\n섬과 보물의 바다 모험!",
     "Sail a little boat across the sea\nto islands full of treasure!"},
};

// The picture of frame index of a clip: base + four digits.
inline std::string adFrame(const std::string& base, int index) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", index);
    return base + digits;
}

// The title picture of a game in the current language.
inline std::string adTitleFrame(int game, bool ko) {
    return adFrame("adPageTitle", ko ? game : PROMOTED_GAME_COUNT + game);
}

}  // namespace tolka

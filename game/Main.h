#pragma once

#include <string>

namespace tolka {

// Values of the application that every part reads. The entry object itself is made in Main.cpp.
class Main {
  public:
    // Language of every text: "ko" or "en".
    static inline std::string LANG = "en";
    // Device identity sent to the game server; empty in a debug build.
    static inline std::string DEVICE_ID;
    // The application's version number, compared with the server's.
    static inline double GAME_VERSION = 1;
    static constexpr const char* GAME_ID = "M0084";
    static constexpr const char* GAME_PUB = "ZAD";
    // A debug build skips the device services and ads.
    static constexpr bool debug = false;
    static constexpr bool adFlag = true;

    // "ko" for the locale name "ko-KR" exactly, "en" for anything else.
    static std::string langOf(const std::string& locale) { return locale == "ko-KR" ? "ko" : "en"; }
    // The Korean or English text by the current language.
    static const char* text(const char* ko, const char* en) { return LANG == "ko" ? ko : en; }
};

}  // namespace tolka

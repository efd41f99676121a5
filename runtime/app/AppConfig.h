#pragma once

#include <string>

namespace rt {

// How the application starts.
struct AppConfig {
    std::string title = "Tolka";
    int windowWidth = 480;  // initial window size in screen points (letterboxed, resizable)
    int windowHeight = 800;
    bool headless = false;  // software renderer, no window, virtual clock
    bool strict = false;    // missing assets throw
    int fps = 60;           // frame rate of the window loop
};

}  // namespace rt

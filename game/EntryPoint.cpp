// The desktop entry point: settings, the SDL backend and the runtime, Main, and the window loop
// or the script.
#include <malloc.h>

#include <iostream>

#include "game/ClientSettings.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/ShellScriptCommands.h"
#include "game/net/ClientScriptCommands.h"
#include "game/platform/AdScriptCommands.h"
#include "game/screens/PlayScriptCommands.h"
#include "runtime/app/Application.h"
#include "runtime/app/HeadlessRunner.h"
#include "runtime/backend/sdl/SdlBackend.h"

int main(int argc, char** argv) {
    // Decoded pictures are large and short-lived: taken straight from the system, their memory
    // goes back to it once let go instead of staying in the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    std::string error;
    const tolka::ClientSettings settings = tolka::ClientSettings::parse(
        std::vector<std::string>(argv + 1, argv + argc), TOLKA_DEFAULT_ASSETS, error);
    if (!error.empty()) {
        std::cerr << "tolka: " << error << "\n" << tolka::ClientSettings::usage();
        return 2;
    }

    rt::AppConfig config;
    config.windowWidth = settings.windowWidth;
    config.windowHeight = settings.windowHeight;
    config.headless = settings.headless;
    config.strict = settings.strict;
    try {
        rt::Application app(std::make_unique<rt::SdlBackend>(config), config);
        app.runtime().device().setVersion(TOLKA_GAME_VERSION);
        app.runtime().audio().setDirectory(settings.assetDirectory);
        tolka::Main game(app, settings);
        game.start();
        if (settings.script.empty()) return app.run();

        rt::HeadlessRunner runner(app);
        tolka::registerShellCommands(runner);
        tolka::registerAdCommands(runner, game);
        tolka::registerPlayCommands(runner, *game.game());
        tolka::registerClientCommands(runner, *game.game());
        const std::string failure = runner.runFile(settings.script.string());
        if (!failure.empty()) {
            std::cerr << "tolka: " << failure << "\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tolka: " << e.what() << "\n";
        return 1;
    }
}

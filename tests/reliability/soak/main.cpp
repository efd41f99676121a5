// tolka-proof-soak: a bot plays many games on the real play screen, headless, and checks the
// board after every move. Built into the sanitizer tree as well, where it runs under
// AddressSanitizer and UndefinedBehaviorSanitizer.
//
//   tolka-proof-soak [--games 300] [--moves 80] [--seed 1] [--assets DIR]
#include "game/Main.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/ClientSettings.h"
#include "game/Game.h"
#include "game/ShellScriptCommands.h"
#include "game/screens/PlayScriptCommands.h"
#include "runtime/app/Application.h"
#include "runtime/app/HeadlessRunner.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "tests/reliability/soak/BoardBot.h"

// Returns 0 when the soak found no problem, 1 when there was at least one or a standard exception
// ended it, and 2 when the settings could not be parsed.
int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    // Arguments are read in pairs and the first two characters of the name are cut off: "--games
    // 50" becomes args["games"] = "50". A last name without a value is not read, so its default
    // applies.
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i] + 2] = argv[i + 1];
    const int games = args.count("games") ? std::stoi(args["games"]) : 300;
    const int moves = args.count("moves") ? std::stoi(args["moves"]) : 80;
    const auto seed = static_cast<uint32_t>(args.count("seed") ? std::stoul(args["seed"]) : 1);
    const std::string assets = args.count("assets") ? args["assets"] : TOLKA_DEFAULT_ASSETS;

    // The seed and the process id are both in the name, so soaks running side by side, even with
    // the same seed, keep their data apart.
    const auto data = std::filesystem::temp_directory_path() /
                      ("tolka-soak-" + std::to_string(seed) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    std::string error;
    const auto settings =
        tolka::ClientSettings::parse({"--headless", "--script", "soak", "--strict", "--lang", "en",
                                      "--data", data.string(), "--assets", assets},
                                     assets, error);
    if (!error.empty()) {
        std::fprintf(stderr, "tolka-proof-soak: %s\n", error.c_str());
        return 2;
    }
    rt::AppConfig config;
    config.headless = true;
    config.strict = true;
    int failures = 0;
    uint64_t checks = 0, ended = 0, made = 0;
    std::vector<std::string> problems;
    // The objects in this block depend on those built before them and are destroyed in reverse
    // order at its end. The bot goes with them, so its results are copied to the variables
    // outside.
    try {
        rt::Application app(std::make_unique<rt::SdlBackend>(config), config);
        app.runtime().audio().setDirectory(settings.assetDirectory);
        tolka::Main client(app, settings);
        client.start();
        // The rules and the display tree run as in play; only the pixels are not drawn.
        app.setRenderingEnabled(false);
        // The bot plays by sending command lines to this runner, so the shell and play commands
        // are registered before the first game.
        rt::HeadlessRunner runner(app);
        tolka::registerShellCommands(runner);
        tolka::registerPlayCommands(runner, *client.game());
        tolka::proof::BoardBot bot(runner, *client.game(), seed);
        for (int g = 0; g < games; ++g) made += bot.playOne(moves);
        checks = bot.checks();
        ended = bot.gamesEnded();
        problems = bot.problems();
    } catch (const std::exception& e) {
        // An exception counts as one more problem and so fails the run. The check and ended counts
        // then stay 0, while the move count holds the games finished before it.
        problems.push_back(std::string("crashed: ") + e.what());
    }
    // Done after the block above has closed, when the client that was given this directory is
    // already destroyed.
    std::filesystem::remove_all(data);
    failures = static_cast<int>(problems.size());
    std::printf("soak: %d games (%llu played to their end), %llu moves, %llu board checks\n", games,
                static_cast<unsigned long long>(ended), static_cast<unsigned long long>(made),
                static_cast<unsigned long long>(checks));
    for (const auto& p : problems) std::printf("  PROBLEM %s\n", p.c_str());
    std::printf("RESULT|soak|%d games, %llu moves|%d|%s\n", games,
                static_cast<unsigned long long>(made), failures,
                failures == 0 ? "16 blocks on the grid or in the pool, the board as shown, "
                                "snapshots, scores never fall"
                              : "FAILED");
    return failures == 0 ? 0 : 1;
}

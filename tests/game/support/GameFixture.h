#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka::test {

// A whole Game built on the generated assets in strict mode (a missing picture or sound fails
// the test), on a runtime of its own with private storage, its scheduler driven by hand.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The generated asset folder: $TOLKA_ASSETS, else the build's.
    static std::filesystem::path assetDirectory();
    // The server client and its models as at start-up, talking to no host.
    static void resetClient();
    // Advances the runtime's scheduler.
    static void advance(double seconds);
    // Tags of the sounds started since the last call ("c2", "s9"...).
    static std::vector<std::string> takeSounds();

    Game& game() { return *_game; }
    rt::Runtime& runtime() { return _runtime->runtime(); }
    rt::Application& app() { return _runtime->app(); }

    std::unique_ptr<GameRuntime> _runtime;
    std::unique_ptr<Game> _game;
    std::filesystem::path _dataDir;
};

}  // namespace tolka::test

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/Main.h"
#include "game/platform/DesktopAdNetwork.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka::test {

// The game as the program starts it (Main::start: the stand-in ad network, the ads' preLoad,
// the overlay's exit popup), in English, on frames of 10 ms, talking to no host. The ad network
// has ads and videos to give.
class StartedGame : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of 10 ms until that many seconds have passed.
    void run(double seconds);
    // Tags of the sounds started since the last call ("c2", "b0"...).
    std::vector<std::string> takeSounds();
    // A touch that begins and ends at a stage point, through the stage's hit test.
    void tapAt(float x, float y);
    // The same at the centre of a display object.
    void tap(rt::DisplayObject* target);
    // Draws the frame now and gives the red, green and blue of every pixel of a stage area, row
    // by row (the area cut to the stage).
    std::vector<std::uint8_t> pixels(const rt::Rect& area);

    rt::Application& app() { return _runtime->app(); }
    Main& main() { return _runtime->main(); }
    Game& game() { return *main().game(); }
    DesktopAdNetwork& network() { return *main().adNetwork(); }

    std::unique_ptr<GameRuntime> _runtime;
};

}  // namespace tolka::test

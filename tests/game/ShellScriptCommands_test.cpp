/*
 * Checks the sound list that the shell commands add to a headless runner's dump. Each dump reports
 * the sounds played since the one before, or since registration for the first, and then starts
 * afresh.
 */
#include "game/ShellScriptCommands.h"

#include <gtest/gtest.h>

#include "game/manager/SoundMgr.h"
#include "runtime/app/Application.h"
#include "runtime/app/HeadlessRunner.h"
#include "tests/game/support/SoundFixture.h"

namespace tolka {
namespace {

using ShellScriptCommandsTest = test::SoundFixture;

TEST_F(ShellScriptCommandsTest, DumpListsTheSoundsSinceTheLastDump) {
    rt::HeadlessRunner runner(_runtime->app());
    SoundMgr& sound = SoundMgr::getInstance();
    sound.init();
    sound.stopAll();
    sound.playCSound(SoundMgr::C_WARN);
    registerShellCommands(runner);  // what played before is not reported

    sound.playSound(9);
    sound.playMusic(1);
    sound.playMSound(0);
    // The letter tells the kind of call, s for playSound, m for playMusic and j for playMSound;
    // the number is its argument.
    EXPECT_EQ(runner.dump()["sounds"], nlohmann::json::array({"s9", "m1", "j0"}));
    EXPECT_EQ(runner.dump()["sounds"], nlohmann::json::array());
    sound.setVolume(0);
    sound.playCSound(SoundMgr::C_CLICK);  // silent: nothing played
    EXPECT_EQ(runner.dump()["sounds"], nlohmann::json::array());
    // SoundMgr is a singleton, so the volume is put back for whatever runs next.
    sound.setVolume(1);
}

}  // namespace
}  // namespace tolka

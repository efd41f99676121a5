/*
 * Sets up and tears down a whole game for each test. The managers are singletons that outlive a
 * test, so their state is reset around it.
 */
#include "tests/game/support/GameFixture.h"

#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/MailMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/RankMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopMsg.h"

namespace tolka::test {

std::filesystem::path GameFixture::assetDirectory() {
    return GameRuntime::generatedAssets();
}

// The runtime comes first, because the code after it reaches audio and scheduler through Main. The
// managers are reset before the game is built on them.
void GameFixture::SetUp() {
    _runtime = std::make_unique<GameRuntime>(assetDirectory());
    _dataDir = _runtime->dataDir();
    Main::LANG = "en";
    MyDataMgr::getInstance().reset();
    CharMgr::getInstance().reset();
    SoundMgr::getInstance().init();
    SoundMgr::getInstance().stopAll();
    resetClient();
    _game = std::make_unique<Game>();
    _game->build();
    // Keeps sounds made while building out of a test's first takeSounds.
    runtime().audio().clearLog();
}

// The game goes before the runtime it was built on.
void GameFixture::TearDown() {
    _game.reset();
    resetClient();
    _runtime.reset();
}

void GameFixture::resetClient() {
    ConnectMgr::getInstance().reset();
    ConnectMgr::getInstance().setHosts("", "");
    EvtMgr::getInstance().reset();
    RankMgr::getInstance().reset();
    MailMgr::getInstance().reset();
    FriendMgr::getInstance().reset();
}

void GameFixture::advance(double seconds) {
    Main::runtime().scheduler().advance(rt::seconds(seconds));
}

// Returns the tags oldest first and empties the log, so each sound is reported once.
std::vector<std::string> GameFixture::takeSounds() {
    rt::Audio& audio = Main::runtime().audio();
    std::vector<std::string> tags;
    for (const auto& record : audio.log()) tags.push_back(SoundMgr::tagOf(record.name));
    audio.clearLog();
    return tags;
}

}  // namespace tolka::test

#include "tests/game/support/GameFixture.h"

#include <cstdlib>

#include "game/Assets.h"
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
#include "runtime/anim/Scheduler.h"
#include "runtime/app/StrictMode.h"
#include "runtime/audio/Audio.h"
#include "runtime/storage/Storage.h"
#include "tests/game/support/TempDir.h"

namespace tolka::test {

std::filesystem::path GameFixture::assetDirectory() {
    if (const char* dir = std::getenv("TOLKA_ASSETS"); dir && *dir) return dir;
    return TOLKA_TEST_ASSETS;
}

void GameFixture::SetUp() {
    _dataDir = tempDir("game");
    rt::Storage::shared().setDirectory(_dataDir);
    rt::StrictMode::setEnabled(true);
    Assets::setDirectory(assetDirectory());
    rt::Audio::shared().setDirectory(assetDirectory());
    rt::Audio::shared().setStrict(true);
    rt::Scheduler::shared().clear();
    Main::LANG = "en";
    MyDataMgr::getInstance().reset();
    CharMgr::getInstance().reset();
    SoundMgr::getInstance().init();
    SoundMgr::getInstance().stopAll();
    resetClient();
    _game = std::make_unique<Game>();
    _game->build();
    rt::Audio::shared().clearLog();
}

void GameFixture::TearDown() {
    _game.reset();
    rt::Scheduler::shared().clear();
    rt::Audio::shared().stopAll();
    rt::Audio::shared().clearLog();
    rt::StrictMode::setEnabled(false);
    MyDataMgr::getInstance().setGame(nullptr);
    MyDataMgr::getInstance().setInter(nullptr);
    CharMgr::getInstance().setPopCharShop(nullptr);
    resetClient();
    std::filesystem::remove_all(_dataDir);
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
    rt::Scheduler::shared().advance(rt::seconds(seconds));
}

std::vector<std::string> GameFixture::takeSounds() {
    std::vector<std::string> tags;
    for (const auto& record : rt::Audio::shared().log()) {
        tags.push_back(SoundMgr::tagOf(record.name));
    }
    rt::Audio::shared().clearLog();
    return tags;
}

}  // namespace tolka::test

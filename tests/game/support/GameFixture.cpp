#include "tests/game/support/GameFixture.h"

#include <cstdlib>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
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
    _game = std::make_unique<Game>();
    _game->build();
    PopMsg::getInstance().setServices({});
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
    std::filesystem::remove_all(_dataDir);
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

/*
 * Makes the application and the Main that tests run on, and removes both along with their storage
 * folder.
 */
#include "tests/game/support/GameRuntime.h"

#include <cstdlib>

#include "runtime/backend/sdl/SdlBackend.h"
#include "tests/game/support/TempDir.h"

namespace tolka::test {

namespace {
rt::AppConfig strictHeadless() {
    rt::AppConfig config;
    config.headless = true;
    config.strict = true;
    return config;
}
}  // namespace

std::filesystem::path GameRuntime::generatedAssets() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("TOLKA_ASSETS"); dir && *dir) return dir;
    return TOLKA_TEST_ASSETS;
}

GameRuntime::GameRuntime(const std::filesystem::path& assets,
                         const std::function<void(ClientSettings&)>& adjust)
    : _dataDir(tempDir("game")) {
    const rt::AppConfig config = strictHeadless();
    _app = std::make_unique<rt::Application>(std::make_unique<rt::SdlBackend>(config), config);
    _app->runtime().audio().setDirectory(assets);
    ClientSettings settings;
    settings.assetDirectory = assets;
    settings.dataDirectory = _dataDir;
    // Runs before the storage and Main take the settings, so a changed data folder reaches both,
    // while _dataDir still names the temporary one.
    if (adjust) adjust(settings);
    _app->runtime().storage().setDirectory(settings.dataDirectory);
    _main = std::make_unique<Main>(*_app, settings);
    Assets::setDirectory(assets);
}

// Main refers to the application, so it goes first; the folder goes last, once nothing uses it.
GameRuntime::~GameRuntime() {
    _main.reset();
    _app.reset();
    std::filesystem::remove_all(_dataDir);
}

}  // namespace tolka::test

/*
 * Runs the real start-up on a headless application and follows it from the logo to the title, then
 * through the back key and a loss of focus. The fixture builds the application first and hands it
 * to Main, which starts the game; time passes only as run steps frames. A separate test covers the
 * choice of language from the locale.
 */
#include "game/Main.h"

#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/manager/SoundMgr.h"
#include "game/screens/Intro.h"
#include "game/ui/PopExit.h"
#include "runtime/app/Application.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/display/Image.h"
#include "tests/game/support/TempDir.h"

namespace tolka {
namespace {

// The real start-up on a headless application.
class MainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = test::tempDir("main");
        ClientSettings settings;
        settings.dataDirectory = _dir;
        settings.assetDirectory = assets();
        settings.headless = true;
        rt::AppConfig config;
        config.headless = true;
        config.strict = true;
        _app = std::make_unique<rt::Application>(std::make_unique<rt::SdlBackend>(config), config);
        // Set before start, so that the language does not depend on the machine running the test;
        // "en-US" leads to "en".
        _app->runtime().device().setLocaleOverride("en-US");
        _app->runtime().audio().setDirectory(assets());
        _main = std::make_unique<Main>(*_app, settings);
        _main->start();
    }
    void TearDown() override {
        // Main was built on a reference to the application, so it has to go first; the data
        // directory is removed once nothing uses it any more.
        _main.reset();
        _app.reset();
        std::filesystem::remove_all(_dir);
    }
    static std::filesystem::path assets() {
        // The environment variable wins when it is set and not empty; otherwise the directory
        // compiled in is used.
        if (const char* dir = std::getenv("TOLKA_ASSETS"); dir && *dir) return dir;
        return TOLKA_TEST_ASSETS;
    }
    // Runs frames of 10 ms until that many seconds have passed.
    void run(double seconds) {
        // For example, run(0.15) steps 15 frames, at t = 0 to 140 ms.
        for (rt::Millis t = 0; t < rt::seconds(seconds); t += 10) _app->step(10);
    }

    std::filesystem::path _dir;
    std::unique_ptr<rt::Application> _app;
    std::unique_ptr<Main> _main;
};

TEST_F(MainTest, LogoShowsAtLeastItsTimeThenTheTitleStarts) {
    ASSERT_NE(_main->logo(), nullptr);
    EXPECT_EQ(Main::LANG, "en");
    EXPECT_FALSE(_main->game()->built());
    run(0.15);
    EXPECT_TRUE(_main->game()->built());  // the root is ready long before the logo time
    EXPECT_FALSE(_main->game()->intro()->visible());
    // 0.85 s have passed in all: the logo's time is over, but it still exists while it brightens.
    // At 1.05 s it is gone and the title shows.
    run(0.7);
    EXPECT_TRUE(_main->logoTimeOver());
    ASSERT_NE(_main->logo(), nullptr);  // fading
    EXPECT_GT(_main->logo()->brightness(), 0);
    run(0.2);
    EXPECT_EQ(_main->logo(), nullptr);
    EXPECT_TRUE(_main->game()->intro()->visible());
}

TEST_F(MainTest, BackKeyTogglesTheExitPopup) {
    // Past the logo and its fade, so the title is what receives the key.
    run(1.2);
    _app->pressKey("Escape");
    EXPECT_TRUE(_main->popExit()->visible());
    // The game beneath ignores touches as long as the exit popup is open; closing it must undo
    // that.
    EXPECT_FALSE(_main->game()->touchable());
    _app->pressKey("Escape");
    EXPECT_FALSE(_main->popExit()->visible());
    EXPECT_TRUE(_main->game()->touchable());
}

TEST_F(MainTest, FocusLossOnTheTitleSilencesAndStopsDrawing) {
    run(1.2);
    // Losing focus stops drawing, mutes the sound and lets the device sleep. Activating has to
    // restore all three.
    _app->deactivate();
    EXPECT_FALSE(_app->renderingEnabled());
    EXPECT_EQ(SoundMgr::getInstance().volume(), 0);
    EXPECT_FALSE(_app->runtime().device().awake());
    _app->activate();
    EXPECT_TRUE(_app->renderingEnabled());
    EXPECT_EQ(SoundMgr::getInstance().volume(), 1);
    EXPECT_TRUE(_app->runtime().device().awake());
}

TEST(MainLangTest, OnlyKoKrIsKorean) {
    for (const char* locale : {"ko-KR"}) EXPECT_EQ(Main::langOf(locale), "ko");
    // The match is exact: an underscore, a missing region or different case all fall back to
    // English, as does an empty locale.
    for (const char* locale : {"ko_KR", "ko", "KO-KR", "ko-kr", "en-US", "ja-JP", ""}) {
        EXPECT_EQ(Main::langOf(locale), "en") << locale;
    }
}

}  // namespace
}  // namespace tolka

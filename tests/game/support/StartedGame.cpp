/*
 * Boots the game through Main for each test and moves it by hand in 10 ms frames. SetUp resets the
 * data singletons, fixes locale and random seed before the start, then runs the game past its
 * opening. After that run() moves time on, taps pass through the stage's touch processor and are
 * followed by two frames, and sounds are collected from the audio log.
 */
#include "tests/game/support/StartedGame.h"

#include "game/manager/CharMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include <algorithm>

#include "runtime/app/Application.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/input/TouchProcessor.h"

namespace tolka::test {

void StartedGame::SetUp() {
    MyDataMgr::getInstance().reset();
    CharMgr::getInstance().reset();
    _runtime = std::make_unique<GameRuntime>();
    app().runtime().device().setLocaleOverride("en-US");
    app().runtime().random().seed(11);
    // No test of it reads pixels: frames skip the drawing, which dominates their time.
    app().setRenderingEnabled(false);
    main().start();
    ConnectMgr::getInstance().setHosts("", "");
    // Read when the first downloads end, which start() has only begun.
    network().setFill(true);
    network().setVideoFill(true);
    // The logo has gone, the title runs, the first interstitial and video have arrived.
    run(1.8);
    // Discards the sounds of the opening, so a test's first call reports only its own.
    takeSounds();
}

void StartedGame::TearDown() {
    _runtime.reset();
    ConnectMgr::getInstance().reset();
}

void StartedGame::run(double seconds) {
    // Rounds up to whole frames: 0.02 s gives two steps, 0.025 s gives three.
    for (rt::Millis t = 0; t < rt::seconds(seconds); t += 10) app().step(10);
}

std::vector<std::string> StartedGame::takeSounds() {
    rt::Audio& audio = app().runtime().audio();
    std::vector<std::string> tags;
    for (const auto& record : audio.log()) tags.push_back(SoundMgr::tagOf(record.name));
    // Clearing the log is what limits the next call to newer sounds.
    audio.clearLog();
    return tags;
}

void StartedGame::tapAt(float x, float y) {
    rt::TouchProcessor& touches = app().stage().touches();
    touches.began(0, x, y);
    touches.ended(0, x, y);
    run(0.02);
}

void StartedGame::tap(rt::DisplayObject* target) {
    // Ends the tap before the pointer is used, so a missing object fails the test instead of
    // crashing it.
    ASSERT_NE(target, nullptr);
    const rt::Rect r = target->boundsIn(nullptr);
    tapAt(r.x + r.width / 2, r.y + r.height / 2);
}

std::vector<std::uint8_t> StartedGame::pixels(const rt::Rect& area) {
    // Drawn on request, because SetUp turned off drawing for the stepped frames.
    app().render();
    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgba = app().backend().device().readPixels(width, height);
    std::vector<std::uint8_t> rgb;
    for (int y = std::max(0, static_cast<int>(area.y));
         y < std::min(height, static_cast<int>(area.y + area.height)); ++y) {
        for (int x = std::max(0, static_cast<int>(area.x));
             x < std::min(width, static_cast<int>(area.x + area.width)); ++x) {
            // Four bytes per pixel, row by row: with a width of 100, the pixel at x 5, y 2 starts
            // at (200 + 5) * 4 = 820. Bytes 820 to 822 are copied and the alpha at 823 is left
            // out.
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            rgb.insert(rgb.end(), rgba.begin() + at, rgba.begin() + at + 3);
        }
    }
    return rgb;
}

}  // namespace tolka::test

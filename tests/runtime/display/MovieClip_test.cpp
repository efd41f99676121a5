/*
 * Plays clips by advancing a Scheduler by hand, so frame timing is checked in exact milliseconds
 * without waiting. Each test builds a clip from generated frames, plays it, advances the scheduler
 * and reads the current frame or counts COMPLETE events.
 */
#include "runtime/display/MovieClip.h"

#include <gtest/gtest.h>

#include "runtime/anim/Scheduler.h"

namespace {

using namespace rt;

std::vector<TexturePtr> frames(int n) {
    auto src = std::make_shared<TextureSource>(8, 8, std::vector<std::uint8_t>{});
    std::vector<TexturePtr> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::make_shared<Texture>(src, Rect{0, 0, 8, 8}, std::nullopt,
                                                "f000" + std::to_string(i)));
    return out;
}

class Clip : public ::testing::Test {
  protected:
    Scheduler scheduler;
};

TEST_F(Clip, AdvancesAtItsFrameRateOnItsScheduler) {
    MovieClip clip(scheduler, frames(4), 24);
    clip.play();
    scheduler.advance(41);  // 24 fps: a frame every 41.67 ms
    EXPECT_EQ(clip.currentFrame(), 0);
    scheduler.advance(1);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(clip.textureName(), "f0001");
    // Many small steps add up exactly: 1000 ms at 24 fps is 24 frames, back at frame 0.
    clip.setCurrentFrame(0);
    // The 24 frames are six passes over four pictures; losing a single frame to rounding would
    // leave the clip on frame 3.
    for (int i = 0; i < 1000; ++i) scheduler.advance(1);
    EXPECT_EQ(clip.currentFrame(), 0);
}

TEST_F(Clip, LoopingClipReportsEveryPassOfItsEnd) {
    MovieClip clip(scheduler, frames(3), 10);
    int completes = 0;
    clip.addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    clip.play();
    scheduler.advance(300);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(clip.currentFrame(), 0);
    // One pass lasts 3 x 100 ms, so this single step spans two passes and must report both.
    scheduler.advance(600);
    EXPECT_EQ(completes, 3);
}

TEST_F(Clip, OneShotStopsOnItsLastFrameAfterShowingIt) {
    MovieClip clip(scheduler, frames(3), 10);
    clip.setLoop(false);
    int completes = 0;
    clip.addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    clip.play();
    // Frame 2 is on show from 200 to 300 ms.
    scheduler.advance(250);
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_EQ(completes, 0);  // the last frame still has its time to show
    scheduler.advance(100);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(clip.isPlaying());
    scheduler.advance(1000);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(clip.currentFrame(), 2);
}

TEST_F(Clip, StopRewindsAndDestroyingFromCompleteIsSafe) {
    auto clip = std::make_unique<MovieClip>(scheduler, frames(2), 10);
    clip->play();
    scheduler.advance(100);
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->play();
    // The clip dies inside its own event while the 1000 ms step still has time for further 200 ms
    // passes, so playback must not touch the clip after dispatching.
    clip->addEventListener(Event::COMPLETE, [&](Event&) { clip.reset(); });
    scheduler.advance(1000);
    EXPECT_EQ(clip, nullptr);
}

}  // namespace

/*
 * Plays short sounds through Audio on top of SdlAudioOutput and checks that three things agree:
 * the handles play() returns, what playing() and level() say of them, and the log of starts. The
 * SDL_AUDIODRIVER variable picks the situation: with "dummy" a device opens without sound
 * hardware, with a driver that does not exist open() fails and playbacks are only kept account of.
 * SDL reads the variable when its audio starts, so it has to be set before the output is opened.
 * The output is declared before the Audio built on it and therefore outlives it.
 */
#include "runtime/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/backend/sdl/SdlAudioOutput.h"

namespace rt {
namespace {

const std::filesystem::path kSounds =
    std::filesystem::path(TOLKA_TEST_DATA_DIR) / "services/sounds";

class AudioTest : public ::testing::Test {
  protected:
    // The variable belongs to the whole process and some tests below change it without putting it
    // back, so it is set anew before each test; the last argument lets it replace a value already
    // there.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(AudioTest, LogRecordsEveryStartWithItsArguments) {
    SdlAudioOutput output;
    Audio audio(output);
    audio.setDirectory(kSounds);
    ASSERT_TRUE(audio.open());
    audio.play("tone");
    audio.play("tone", 120, 3, 0.5);
    audio.playMusic("theme", 0, 0.2);

    struct Expected {
        std::string name;
        int offsetMs, count;
        double level;
        bool music;
    };
    // Arguments left out of play() are logged as offset 0, count 1 and level 1.0, as in the first
    // row; music is logged with count 0.
    const std::vector<Expected> expected = {
        {"tone", 0, 1, 1.0, false}, {"tone", 120, 3, 0.5, false}, {"theme", 0, 0, 0.2, true}};
    ASSERT_EQ(audio.log().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(audio.log()[i].name, expected[i].name) << i;
        EXPECT_EQ(audio.log()[i].offsetMs, expected[i].offsetMs) << i;
        EXPECT_EQ(audio.log()[i].count, expected[i].count) << i;
        EXPECT_DOUBLE_EQ(audio.log()[i].level, expected[i].level) << i;
        EXPECT_EQ(audio.log()[i].music, expected[i].music) << i;
    }
    audio.clearLog();
    EXPECT_TRUE(audio.log().empty());
}

TEST_F(AudioTest, PlaybacksHaveTheirOwnLevelAndStop) {
    SdlAudioOutput output;
    Audio audio(output);
    audio.setDirectory(kSounds);
    const auto endless = audio.play("tone", 0, 0, 0.8);
    const auto other = audio.play("tone", 100, 0);
    ASSERT_TRUE(audio.playing(endless));
    ASSERT_TRUE(audio.playing(other));
    audio.setLevel(endless, 0.2);
    EXPECT_DOUBLE_EQ(audio.level(endless), 0.2);
    EXPECT_DOUBLE_EQ(audio.level(other), 1.0);

    audio.stop(endless);
    EXPECT_FALSE(audio.playing(endless));
    EXPECT_TRUE(audio.playing(other));
    audio.stopAll();
    EXPECT_FALSE(audio.playing(other));
    // A handle that has ended reads as level 0.0, not as the 1.0 it had while playing.
    EXPECT_DOUBLE_EQ(audio.level(other), 0.0);
}

TEST_F(AudioTest, OffsetPastTheEndIsLoggedButSilent) {
    SdlAudioOutput output;
    Audio audio(output);
    audio.setDirectory(kSounds);
    const auto playback = audio.play("tone", 5000);
    EXPECT_FALSE(audio.playing(playback));
    ASSERT_EQ(audio.log().size(), 1u);
    EXPECT_EQ(audio.log()[0].offsetMs, 5000);
}

TEST_F(AudioTest, UnknownNamesAreIgnoredUnlessStrict) {
    SdlAudioOutput output;
    Audio audio(output);
    audio.setDirectory(kSounds);
    EXPECT_EQ(audio.play("sound99"), Audio::kNoPlayback);
    EXPECT_EQ(audio.play("sound99"), Audio::kNoPlayback);
    EXPECT_FALSE(audio.playMusic("music9"));
    // This path leads back into kSounds, to the tone that does exist, so the refusal is due to the
    // form of the name and not to a missing file.
    EXPECT_FALSE(audio.load("../sounds/tone"));
    EXPECT_TRUE(audio.log().empty());

    audio.setStrict(true);
    EXPECT_THROW(audio.play("sound99"), std::runtime_error);
    EXPECT_THROW(audio.playMusic("music9"), std::runtime_error);
    EXPECT_NO_THROW(audio.play("tone"));
}

TEST_F(AudioTest, WithoutADeviceEverythingIsStillLogged) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioOutput output;
    Audio audio(output);
    audio.setDirectory(kSounds);
    EXPECT_FALSE(audio.open());
    const auto playback = audio.play("tone", 40, 2, 0.7);
    EXPECT_TRUE(audio.playMusic("theme"));
    EXPECT_NE(playback, Audio::kNoPlayback);
    // Nothing sounds here, yet the handle is a real one and counts as playing, so a caller need
    // not know whether a device opened.
    EXPECT_TRUE(audio.playing(playback));
    ASSERT_EQ(audio.log().size(), 2u);
    EXPECT_EQ(audio.log()[0].name, "tone");
    EXPECT_EQ(audio.log()[1].name, "theme");
    audio.stopAll();
    EXPECT_FALSE(audio.playing(playback));
}

// A handle kept after its playback ended names nothing, also once a newer playback took its
// mixer channel (with a device) or its slot (without one).
TEST_F(AudioTest, StaleHandlesDoNotTouchTheNewerPlaybackInTheirPlace) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        SdlAudioOutput output;
        Audio audio(output);
        audio.setDirectory(kSounds);
        const bool device = audio.open();
        EXPECT_EQ(device, std::string(driver) == "dummy");

        const auto stale = audio.play("tone", 0, 0);
        audio.stop(stale);
        const auto newer = audio.play("tone", 0, 0, 0.6);  // the slot just freed
        // The new playback takes the freed place but needs a handle of its own: with equal handles
        // the stale calls below would reach it.
        ASSERT_NE(newer, stale);
        audio.setLevel(stale, 0.1);
        audio.stop(stale);
        EXPECT_FALSE(audio.playing(stale)) << driver;
        EXPECT_DOUBLE_EQ(audio.level(stale), 0.0) << driver;
        EXPECT_TRUE(audio.playing(newer)) << driver;
        EXPECT_DOUBLE_EQ(audio.level(newer), 0.6) << driver;

        // Every slot taken: with a device a further start is silent, without one it takes the
        // place of the oldest, whose handle then names nothing.
        std::vector<Audio::Playback> all = {newer};
        // Counts from 1 because newer already holds a place, which makes kPlaybacks in total.
        for (int i = 1; i < Audio::kPlaybacks; ++i) all.push_back(audio.play("tone", 0, 0));
        const auto extra = audio.play("tone", 0, 0, 0.3);
        EXPECT_NE(extra, Audio::kNoPlayback);
        EXPECT_EQ(audio.playing(extra), !device) << driver;
        EXPECT_EQ(audio.playing(newer), device) << driver;
        for (std::size_t i = 1; i < all.size(); ++i) EXPECT_TRUE(audio.playing(all[i])) << i;
        // With a device this frees a channel, but the silent extra start does not move into it
        // later. Without one, newer has already lost its place to extra, so stopping it must leave
        // extra playing at 0.3.
        audio.stop(newer);
        EXPECT_EQ(audio.playing(extra), !device) << driver;
        EXPECT_DOUBLE_EQ(audio.level(extra), device ? 0.0 : 0.3) << driver;
        audio.stopAll();
    }
}

TEST_F(AudioTest, FinishedPlaybacksGiveTheirChannelBack) {
    SdlAudioOutput output;
    Audio audio(output);
    audio.setDirectory(kSounds);
    ASSERT_TRUE(audio.open());
    // Every channel carries a one-shot; once they have ended, as many new starts sound.
    for (int round = 0; round < 2; ++round) {
        std::vector<Audio::Playback> shots;
        for (int i = 0; i < Audio::kPlaybacks; ++i) shots.push_back(audio.play("tone"));
        for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_TRUE(audio.playing(shots[i])) << i;
        // Waits at most 400 x 5 ms, two seconds, for the shot started last, so that a playback
        // that never ends fails the checks below instead of hanging the test.
        for (int wait = 0; wait < 400 && audio.playing(shots.back()); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio.poll();
        for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_FALSE(audio.playing(shots[i])) << i;
    }
}

// The log stops at its capacity until a reader clears it (unless it keeps every start), and
// its names outlive the sounds.
TEST_F(AudioTest, PlayLogIsBoundedUntilRead) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioOutput output;
    Audio audio(output);
    audio.setDirectory(kSounds);
    for (std::size_t i = 0; i < Audio::kLogCapacity + 10; ++i) audio.play("tone", 0, 1);
    // The log is full by now, so this start is dropped. The last entry is still a tone: the newest
    // starts are lost, not the oldest.
    audio.playMusic("theme");
    ASSERT_EQ(audio.log().size(), Audio::kLogCapacity);
    EXPECT_EQ(audio.log().back().name, "tone");
    EXPECT_GE(audio.log().capacity(), Audio::kLogCapacity);

    audio.setLogKeepsAll(true);
    audio.play("tone", 10);
    // One more than the capacity: the eleven starts dropped before, ten tones and the music, do
    // not come back.
    ASSERT_EQ(audio.log().size(), Audio::kLogCapacity + 1);
    EXPECT_EQ(audio.log().back().offsetMs, 10);
    audio.setLogKeepsAll(false);

    audio.clearLog();
    audio.play("tone", 30);
    audio.playMusic("theme");
    audio.setDirectory({});
    ASSERT_EQ(audio.log().size(), 2u);
    EXPECT_EQ(audio.log()[0].name, "tone");
    EXPECT_EQ(audio.log()[0].offsetMs, 30);
    EXPECT_EQ(audio.log()[1].name, "theme");
    EXPECT_TRUE(audio.log()[1].music);
}

}  // namespace
}  // namespace rt

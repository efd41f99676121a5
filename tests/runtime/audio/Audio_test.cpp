#include "runtime/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace rt {
namespace {

const std::filesystem::path kSounds =
    std::filesystem::path(TOLKA_TEST_DATA_DIR) / "services/sounds";

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(AudioTest, LogRecordsEveryStartWithItsArguments) {
    Audio audio;
    audio.setDirectory(kSounds);
    ASSERT_TRUE(audio.open());
    audio.play("tone");
    audio.play("tone", 120, 3, 0.5);
    audio.playMusic("theme", 0, 0.2);

    const std::vector<SoundRecord> expected = {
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
    Audio audio;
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
    EXPECT_DOUBLE_EQ(audio.level(other), 0.0);
}

TEST_F(AudioTest, OffsetPastTheEndIsLoggedButSilent) {
    Audio audio;
    audio.setDirectory(kSounds);
    const auto playback = audio.play("tone", 5000);
    EXPECT_FALSE(audio.playing(playback));
    ASSERT_EQ(audio.log().size(), 1u);
    EXPECT_EQ(audio.log()[0].offsetMs, 5000);
}

TEST_F(AudioTest, UnknownNamesAreIgnoredUnlessStrict) {
    Audio audio;
    audio.setDirectory(kSounds);
    EXPECT_EQ(audio.play("sound99"), Audio::kNoPlayback);
    EXPECT_EQ(audio.play("sound99"), Audio::kNoPlayback);
    EXPECT_FALSE(audio.playMusic("music9"));
    EXPECT_FALSE(audio.load("../sounds/tone"));
    EXPECT_TRUE(audio.log().empty());

    audio.setStrict(true);
    EXPECT_THROW(audio.play("sound99"), std::runtime_error);
    EXPECT_THROW(audio.playMusic("music9"), std::runtime_error);
    EXPECT_NO_THROW(audio.play("tone"));
}

TEST_F(AudioTest, WithoutADeviceEverythingIsStillLogged) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio audio;
    audio.setDirectory(kSounds);
    EXPECT_FALSE(audio.open());
    const auto playback = audio.play("tone", 40, 2, 0.7);
    EXPECT_TRUE(audio.playMusic("theme"));
    EXPECT_NE(playback, Audio::kNoPlayback);
    EXPECT_TRUE(audio.playing(playback));
    ASSERT_EQ(audio.log().size(), 2u);
    EXPECT_EQ(audio.log()[0].name, "tone");
    EXPECT_EQ(audio.log()[1].name, "theme");
    audio.stopAll();
    EXPECT_FALSE(audio.playing(playback));
}

}  // namespace
}  // namespace rt

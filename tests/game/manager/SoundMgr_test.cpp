/*
 * Checks the sound manager against the log of the audio layer: the stored volume, effects by bank
 * and number, music, fading and pausing. Volume is 0 or 1, and the two kinds of sound treat 0
 * differently: effects are not started at all, while music runs on unheard. The manager is a
 * singleton that remembers its track, so each test first stops what is playing and loads the
 * volume with init.
 */
#include "game/manager/SoundMgr.h"

#include <gtest/gtest.h>

#include "runtime/audio/Audio.h"
#include "runtime/storage/Storage.h"
#include "tests/game/support/SoundFixture.h"

namespace tolka {
namespace {

class SoundMgrTest : public test::SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // A track left from an earlier test would make playMusic with the same number start
        // nothing.
        sound().stopAll();
    }
    static SoundMgr& sound() { return SoundMgr::getInstance(); }
    rt::Audio& audio() { return runtime().audio(); }
};

TEST_F(SoundMgrTest, OptionsFileHoldsTheVolumeRecord) {
    sound().init();
    EXPECT_EQ(sound().volume(), 1);  // no file: sound on

    sound().setVolume(0);
    sound().saveVolume();
    const auto bytes = runtime().storage().readBytes(SoundMgr::OPTION_FILE);
    ASSERT_TRUE(bytes);
    // The record is a two-byte length, high byte first, then the text. The explicit 4 is needed
    // because the text begins with a zero byte, where a plain C string would end. The literal is
    // split so that the 0 is not read as part of the hex escape.
    EXPECT_EQ(*bytes, std::string("\x00\x02"
                                  "0|",
                                  4));

    // Set to 1 in memory first, so the 0 after init can only come from the file.
    sound().setVolume(1);
    sound().init();  // the next run reads the file written above
    EXPECT_EQ(sound().volume(), 0);

    sound().setVolume(1);
    sound().saveVolume();
    EXPECT_EQ(*runtime().storage().readBytes(SoundMgr::OPTION_FILE), std::string("\x00\x02"
                                                                                 "1|",
                                                                                 4));
    sound().init();
    EXPECT_EQ(sound().volume(), 1);
}

TEST_F(SoundMgrTest, UnreadableRecordMeansSilence) {
    // A record that is there but holds no number gives 0, unlike a missing file, which gives 1.
    runtime().storage().writeString(SoundMgr::OPTION_FILE, "yes|");
    sound().init();
    EXPECT_EQ(sound().volume(), 0);
}

TEST_F(SoundMgrTest, EffectsPlayByBankAndId) {
    sound().init();
    // Clearing the log makes the indexes below count from the first effect played here.
    audio().clearLog();
    sound().playCSound(SoundMgr::C_WARN);
    EXPECT_NE(sound().playSound(9, 1, 120), SoundMgr::NO_PLAYBACK);
    sound().playMSound(0);
    ASSERT_EQ(played(), (std::vector<std::string>{"csound2", "sound9", "msound0"}));
    EXPECT_EQ(audio().log()[1].offsetMs, 120);
}

TEST_F(SoundMgrTest, SilentVolumeStartsMusicButNoEffects) {
    sound().init();
    sound().setVolume(0);
    audio().clearLog();
    EXPECT_EQ(sound().playSound(3), SoundMgr::NO_PLAYBACK);
    sound().playCSound(1);
    // Music starts even at volume 0, at level 0 and without end, so there is a track to bring back
    // when the sound is turned on.
    sound().playMusic(1);
    ASSERT_EQ(played(), std::vector<std::string>{"music1"});
    EXPECT_EQ(audio().log()[0].level, 0.0);
    EXPECT_EQ(audio().log()[0].count, SoundMgr::ENDLESS);

    // Turning the sound on restarts the track from its beginning, audible.
    sound().setVolume(1);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(audio().log()[1].name, "music1");
    EXPECT_EQ(audio().log()[1].level, 1.0);
    EXPECT_DOUBLE_EQ(audio().level(sound().currentMusicChannel()), 1.0);
}

TEST_F(SoundMgrTest, SameMusicPlaysOnUntilStopAll) {
    sound().init();
    audio().clearLog();
    sound().playMusic(0);
    // The number matches the current track, so nothing is started.
    sound().playMusic(0);
    EXPECT_EQ(played().size(), 1u);
    sound().stopAll();
    // Forgetting the track, as -1, is what lets the same number start again.
    EXPECT_EQ(sound().currentMusic(), -1);
    sound().playMusic(0);
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(SoundMgrTest, TurningOnTwiceDoesNotDoubleTheMusic) {
    sound().init();
    sound().playMusic(0);
    audio().clearLog();
    // The volume is already 1; only the change from 0 restarts the track, or two copies would
    // sound together.
    sound().setVolume(1);
    EXPECT_TRUE(played().empty());
}

TEST_F(SoundMgrTest, FadeWorksAfterTheSoundWasSwitchedOffAndOn) {
    sound().init();
    sound().playMusic(0);
    sound().setVolume(0);
    sound().setVolume(1);
    // Switching on restarted the track, so the fade has to reach the playback running now; the
    // channel is therefore asked for anew at each check.
    sound().fadeOut();
    EXPECT_DOUBLE_EQ(audio().level(sound().currentMusicChannel()), SoundMgr::FADE_LEVEL);
    sound().fadeIn();
    EXPECT_DOUBLE_EQ(audio().level(sound().currentMusicChannel()), 1.0);
}

TEST_F(SoundMgrTest, PauseAndContinueRestoreTheVolume) {
    sound().init();
    sound().playMusic(1);
    // Pausing sets the volume to 0 and halts the channel, but keeps the earlier volume for
    // continuing.
    sound().pauseSound();
    EXPECT_EQ(sound().volume(), 0);
    EXPECT_FALSE(audio().playing(sound().currentMusicChannel()));
    sound().continueSound();
    EXPECT_EQ(sound().volume(), 1);
    EXPECT_TRUE(audio().playing(sound().currentMusicChannel()));

    // Here the volume kept is 0, so continuing must restore that and not simply switch to 1.
    sound().setVolume(0);
    sound().pauseSound();
    sound().continueSound();
    EXPECT_EQ(sound().volume(), 0);  // a player who switched sound off stays silent
}

}  // namespace
}  // namespace tolka

namespace tolka {
namespace {

TEST(SoundMgrTagTest, ResourceNamesBecomeBankTags) {
    // A tag is the bank's letter plus the number at the end, so csound11 gives c11. The msound
    // bank uses j, since m belongs to music. A name without a known bank or without a number gives
    // an empty tag.
    const std::pair<const char*, const char*> cases[] = {
        {"csound2", "c2"}, {"csound11", "c11"}, {"sound9", "s9"},     {"sound21", "s21"},
        {"music1", "m1"},  {"msound0", "j0"},   {"SOUND_BUY2", "b2"}, {"sound", ""},
        {"soundx", ""},    {"logo", ""},        {"music", ""},
    };
    for (const auto& [name, tag] : cases) EXPECT_EQ(SoundMgr::tagOf(name), tag) << name;
}

}  // namespace
}  // namespace tolka

/*
 * Checks how the device picks a locale and passes the keep-awake switch on to the platform. An
 * override comes first, then the platform's own locale, then the environment, and last "en-US".
 * Tests that set environment variables affect the whole process, so they undo what they set.
 */
#include "runtime/system/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/backend/null/NullBackend.h"

namespace rt {
namespace {

// A platform that names its own locale and records the screen saver switch.
class KoreanPhone : public NullBackend {
  public:
    std::string preferredLocale() const override { return "ko_KR"; }
    void keepScreenOn(bool on) override { screenOn = on; }
    bool screenOn = false;
};

TEST(DeviceTest, PosixLocalesBecomeLanguageRegion) {
    // The encoding after the dot and the modifier after the at sign are cut off, and the
    // underscore becomes a hyphen. "C" and "POSIX" name no language, so they give an empty string.
    const struct {
        const char* posix;
        const char* expected;
    } cases[] = {{"ko_KR.UTF-8", "ko-KR"},
                 {"en_US.utf8", "en-US"},
                 {"ko_KR@euro", "ko-KR"},
                 {"en", "en"},
                 {"C", ""},
                 {"C.UTF-8", ""},
                 {"POSIX", ""},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(Device::fromPosix(c.posix), c.expected) << c.posix;
}

TEST(DeviceTest, LocaleComesFromTheEnvironmentUnlessOverridden) {
    const char* saved = std::getenv("LANG");
    const std::string restore = saved ? saved : "";
    NullBackend platform;
    Device device(platform);
    // These variables could outrank LANG, so they are cleared to let LANG alone decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(device.locale(), "ko-KR");
    setenv("LANG", "C", 1);
    EXPECT_EQ(device.locale(), "en-US");
    device.setLocaleOverride("ko-KR");
    EXPECT_EQ(device.locale(), "ko-KR");
    // An empty override means none: the environment, still "C", is asked again and the default
    // returns.
    device.setLocaleOverride("");
    EXPECT_EQ(device.locale(), "en-US");
    if (saved) {
        setenv("LANG", restore.c_str(), 1);
    } else {
        unsetenv("LANG");
    }
}

TEST(DeviceTest, ThePlatformsLocaleComesBeforeTheEnvironment) {
    KoreanPhone phone;
    Device device(phone);
    // The environment disagrees on purpose, so "ko-KR" can only come from the platform's "ko_KR".
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(device.locale(), "ko-KR");
    unsetenv("LC_ALL");
}

TEST(DeviceTest, VersionAndKeepAwake) {
    KoreanPhone phone;
    Device device(phone);
    device.setVersion("1.0.3");
    EXPECT_EQ(device.version(), "1.0.3");
    device.keepAwake(true);
    EXPECT_TRUE(device.awake());
    EXPECT_TRUE(phone.screenOn);
    device.keepAwake(false);
    EXPECT_FALSE(device.awake());
    EXPECT_FALSE(phone.screenOn);
}

}  // namespace
}  // namespace rt

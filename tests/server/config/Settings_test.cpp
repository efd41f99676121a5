/*
 * Compares the built-in settings with fixed numbers, then loads JSON over them to show what is
 * replaced, what stays and what is refused.
 */
#include "server/config/Settings.h"

#include <gtest/gtest.h>

namespace tolka::server {
namespace {

TEST(Settings, DefaultsAreTheGamesOwnNumbers) {
    Settings s;
    EXPECT_EQ(s.timeZone, "Asia/Seoul");
    EXPECT_EQ(s.economy.berryPackages.size(), 6u);
    EXPECT_EQ(s.economy.berryPackages[5].ruby, 300);
    EXPECT_EQ(s.economy.berryPackages[5].count, 900);
    EXPECT_EQ(s.economy.goldPackages[2].gold, 26300);
    EXPECT_EQ(s.economy.itemPrices[3], 900);
    EXPECT_EQ(s.economy.startFruitPrices[9], 1000);
    EXPECT_EQ(s.economy.attendanceRewards.size(), 10u);
}

TEST(Settings, AFileOverridesWhatItNamesAndRefusesUnknownKeys) {
    // Two values change form on the way in: publicBase loses its closing slash, and the version
    // given as the number 1.5 is kept as text.
    auto s = Settings::fromJson(nlohmann::json::parse(R"({
        "timeZone": "UTC",
        "publicBase": "https://game.example/",
        "economy": {"continueRuby": 7, "start": {"gold": 10}, "goldPackages": [{"ruby": 1, "gold": 2}]},
        "version": {"version": 1.5, "housead_list": [{"code": "M1"}]},
        "events": [{"type": "notice", "sdate": 1, "edate": 2, "desc_ko": "k", "desc_en": "e"}]
    })"));
    EXPECT_EQ(s.timeZone, "UTC");
    EXPECT_EQ(s.publicBase, "https://game.example");
    EXPECT_EQ(s.economy.continueRuby, 7);
    EXPECT_EQ(s.economy.start.gold, 10);
    EXPECT_EQ(s.economy.start.ruby, 10);  // untouched defaults stay
    // A list is replaced as a whole, not merged: the defaults hold at least three gold packages,
    // and one is left here. Objects such as start are merged key by key.
    ASSERT_EQ(s.economy.goldPackages.size(), 1u);
    EXPECT_EQ(s.version.version, "1.5");
    EXPECT_EQ(s.events.at(0).descEn, "e");

    // In order: a key with the wrong capitals, text for a number, a charLevel of two characters,
    // an unknown reward type, and an object where a list belongs. Each must throw instead of
    // falling back to the default.
    for (const char* bad : {R"({"timezone": "UTC"})", R"({"economy": {"continueRuby": "five"}})",
                            R"({"economy": {"start": {"charLevel": "12"}}})",
                            R"({"economy": {"attendanceRewards": [{"type": "XX", "amount": 1}]}})",
                            R"({"events": {}})"})
        EXPECT_THROW(Settings::fromJson(nlohmann::json::parse(bad)), std::runtime_error) << bad;
    EXPECT_THROW(Settings::fromFile("/nonexistent/settings.json"), std::runtime_error);
}

}  // namespace
}  // namespace tolka::server

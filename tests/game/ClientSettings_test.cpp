/*
 * Checks how client settings are assembled from a configuration file and the command line. parse
 * takes the arguments, an asset directory to fall back on and an error string that is empty after
 * a good parse. Values from the file replace the defaults, and command-line options replace both;
 * set is also tried directly, where false means a refused key or value.
 */
#include "game/ClientSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/support/TempDir.h"

namespace tolka {
namespace {

TEST(ClientSettingsTest, DefaultsReachTheLocalServer) {
    std::string error;
    // /dev/null reads as an empty file, so what remains is the built-in defaults plus the asset
    // directory passed in.
    const ClientSettings s = ClientSettings::parse({"--config", "/dev/null"}, "/assets", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.serverHost, "http://127.0.0.1:8080");
    EXPECT_EQ(s.webHost, "http://127.0.0.1:8080");
    EXPECT_EQ(s.pushHost, "http://127.0.0.1:8080");
    EXPECT_EQ(s.assetDirectory, "/assets");
    EXPECT_EQ(s.windowWidth, 480);
    EXPECT_EQ(s.windowHeight, 800);
    EXPECT_FALSE(s.headless);
}

TEST(ClientSettingsTest, CommandLineOverridesTheFile) {
    const auto dir = test::tempDir("settings");
    std::filesystem::create_directories(dir);
    const auto file = dir / "tolka.conf";
    {
        // The stream lives only in this block: its destructor flushes and closes the file before
        // parse reads it.
        std::ofstream out(file);
        out << "# local test\nserver = http://10.0.0.5:9000/\nlang = ko  # "
               "Korean\nwindow=600x1000\n";
    }
    std::string error;
    const ClientSettings s = ClientSettings::parse(
        {"--config", file.string(), "--lang", "en", "--headless", "--script", "run.txt"}, "",
        error);
    EXPECT_EQ(error, "");
    // The trailing slash written in the file is dropped from the stored host.
    EXPECT_EQ(s.serverHost, "http://10.0.0.5:9000");
    EXPECT_EQ(s.langOverride, "en");
    EXPECT_EQ(s.windowWidth, 600);
    EXPECT_EQ(s.windowHeight, 1000);
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.script, "run.txt");
    std::filesystem::remove_all(dir);
}

TEST(ClientSettingsTest, BadValuesAreRefused) {
    const std::pair<std::string, std::string> bad[] = {
        {"server", "ftp://host"}, {"server", "127.0.0.1"}, {"lang", "fr"}, {"window", "480"},
        {"window", "0x0"},        {"window", "480x80x"},   {"data", ""},   {"colour", "red"},
    };
    for (const auto& [key, value] : bad) {
        ClientSettings s;
        EXPECT_FALSE(s.set(key, value)) << key << " = " << value;
    }
    std::string error;
    // Headless needs a script: the test above passes the same flag together with --script and gets
    // no error.
    ClientSettings::parse({"--config", "/dev/null", "--headless"}, "", error);
    EXPECT_NE(error, "");
    ClientSettings::parse({"--config", "/dev/null", "--window"}, "", error);
    EXPECT_NE(error, "");
}

}  // namespace
}  // namespace tolka

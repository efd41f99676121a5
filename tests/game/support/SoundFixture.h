#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tolka::test {

// A private storage directory and a folder of tiny generated sounds for every bank, so that the
// real audio and storage code runs without the build's assets.
class SoundFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Names started since the fixture began (from the runtime's play log).
    std::vector<std::string> played() const;
    // Writes a silent 16-bit mono WAV of the given length.
    static void writeWav(const std::filesystem::path& file, int milliseconds);

    std::filesystem::path _dir;
};

}  // namespace tolka::test

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/support/GameRuntime.h"

namespace tolka::test {

// A runtime of its own on a folder of tiny generated sounds for every bank, so that the real
// audio and storage code runs without the build's sounds.
class SoundFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Names started since the fixture began (from the runtime's play log).
    std::vector<std::string> played() const;
    // Writes a silent 16-bit mono WAV of the given length.
    static void writeWav(const std::filesystem::path& file, int milliseconds);

    rt::Runtime& runtime() { return _runtime->runtime(); }

    std::filesystem::path _dir;
    std::unique_ptr<GameRuntime> _runtime;
};

}  // namespace tolka::test

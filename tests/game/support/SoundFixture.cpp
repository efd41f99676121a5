/*
 * Generates a folder of silent WAV files, one for each index of the four sound banks, and builds a
 * game runtime on it. The files have to be there before the runtime is made, and the runtime goes
 * before the folder is removed. What a test has played is read back from the runtime's audio log.
 */
#include "tests/game/support/SoundFixture.h"

#include <fstream>

#include "game/manager/SoundMgr.h"
#include "tests/game/support/TempDir.h"

namespace tolka::test {

namespace {

// Writes the lowest byte first, as WAV requires, whatever the host's byte order: 22050 becomes 22
// 56 00 00 in hex.
void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}

}  // namespace

void SoundFixture::writeWav(const std::filesystem::path& file, int milliseconds) {
    const std::uint32_t rate = 22050;
    // Two bytes per sample: 50 ms give 22050 * 50 / 1000 = 1102 samples, rounded down, and so 2204
    // bytes. Doubling last keeps the size even. The 32-bit product wraps beyond about 194 s.
    const std::uint32_t bytes = rate * milliseconds / 1000 * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), bytes);
}

void SoundFixture::SetUp() {
    _dir = tempDir("sound");
    std::filesystem::create_directories(_dir / "sounds");
    auto bank = [this](const std::string& prefix, int count, int ms) {
        for (int i = 0; i < count; ++i)
            writeWav(_dir / "sounds" / (prefix + std::to_string(i) + ".wav"), ms);
    };
    bank("csound", SoundMgr::C_SOUND_COUNT, 50);
    bank("msound", SoundMgr::M_SOUND_COUNT, 50);
    bank("sound", SoundMgr::SOUND_COUNT, 50);
    bank("music", SoundMgr::MUSIC_COUNT, 400);
    _runtime = std::make_unique<GameRuntime>(_dir / "sounds");
}

void SoundFixture::TearDown() {
    _runtime.reset();
    std::filesystem::remove_all(_dir);
}

std::vector<std::string> SoundFixture::played() const {
    std::vector<std::string> names;
    for (const auto& record : _runtime->runtime().audio().log()) names.push_back(record.name);
    return names;
}

}  // namespace tolka::test

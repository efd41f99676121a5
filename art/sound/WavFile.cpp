/*
 * Builds the whole WAV image, a 44-byte header and then the samples, in memory and writes it in
 * one go.
 */
#include "art/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace art {
namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order.
void put16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& b, std::uint32_t v) {
    put16(b, static_cast<std::uint16_t>(v & 0xffff));
    put16(b, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string b;
    b.reserve(44 + dataBytes);
    b += "RIFF";
    // Counts everything after these first 8 bytes: 44 - 8 = 36, plus the samples.
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, static_cast<std::uint32_t>(rate));
    put32(b, static_cast<std::uint32_t>(rate) * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataBytes);
    for (float s : samples) {
        // Scaling by 32767 keeps +1.0 within 16 bits; -1.0 becomes -32767.
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(b.data(), static_cast<std::streamsize>(b.size()));
    // A failed open leaves the stream in a failed state, so this check catches that too.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace art

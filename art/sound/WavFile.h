#pragma once

#include <filesystem>
#include <vector>

namespace art {

// Writes samples in [-1, 1] as a mono 16-bit PCM WAV file (values beyond are clamped).
// Throws std::runtime_error when the file cannot be written.
void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate);

}  // namespace art

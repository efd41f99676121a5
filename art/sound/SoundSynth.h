#pragma once

#include <filesystem>

namespace art {

// Renders every sound the game plays and writes each as a mono 16-bit PCM WAV file named
// "<outDir>/<resource name>.wav". Output is byte-identical from run to run.
void writeSounds(const std::filesystem::path& outDir);

}  // namespace art

#pragma once

#include <filesystem>
#include <optional>

#include "art/gen/Manifest.h"

namespace art {

// Draws everything the manifest lists into the flat asset folder the game loads from.
class Generator {
  public:
    static constexpr const char* kParticleFile = "AdfreeeConfig.pex";
    static constexpr const char* kParticleTexture = "adfreeParticle0000";
    // Marks an output folder as the generator's own, so that it may clear old pictures there.
    static constexpr const char* kMarker = ".tolka-artgen";
    // Atlases drawn at the same time; kept small because the build machine is shared.
    static constexpr unsigned kWorkers = 3;

    static void buildAtlas(const Manifest& manifest, const AtlasFiles& files,
                           const std::filesystem::path& outDir,
                           const std::optional<std::filesystem::path>& sheetDir);

    // File name of one frame of a bitmap or hosted picture.
    static std::string bitmapFile(const Entry& e, int frame);

    // With sheetDir set, also writes contact sheets of every atlas there.
    static void run(const Manifest& manifest, const std::filesystem::path& outDir,
                    const std::optional<std::filesystem::path>& sheetDir);
};

}  // namespace art

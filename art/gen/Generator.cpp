#include "art/gen/Generator.h"

#include "art/gen/ContactSheet.h"
#include "art/gen/ParticleConfig.h"
#include "art/pack/AtlasBuilder.h"
#include "art/paint/Painters.h"

namespace art {

void Generator::run(const Manifest& manifest, const std::filesystem::path& outDir,
                    const std::optional<std::filesystem::path>& sheetDir) {
    std::filesystem::create_directories(outDir / "web");
    if (sheetDir) std::filesystem::create_directories(*sheetDir);
    for (const AtlasFiles& files : Manifest::atlases()) {
        BuiltAtlas atlas = AtlasBuilder::build(manifest.inAtlas(files.key));
        AtlasBuilder::write(atlas, outDir, files.png, files.xml);
        if (sheetDir)
            ContactSheet::write(atlas, *sheetDir, files.png.substr(0, files.png.size() - 4));
    }
    // Bitmaps and hosted pictures are single pictures named without a frame number.
    for (const Entry& e : manifest.entries()) {
        if (e.atlas == "bitmap") Painters::render(e, 0)->writePng(outDir / (e.name + ".png"));
        if (e.atlas == "web") Painters::render(e, 0)->writePng(outDir / "web" / (e.name + ".png"));
    }
    ParticleConfig::write(outDir / kParticleFile, kParticleTexture);
}

}  // namespace art

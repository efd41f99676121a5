#include "art/gen/Generator.h"

#include <stdexcept>

#include "art/gen/ContactSheet.h"
#include "art/gen/ParticleConfig.h"
#include "art/pack/AtlasBuilder.h"
#include "art/paint/Painters.h"

namespace art {

std::string Generator::bitmapFile(const Entry& e, int frame) {
    // A single picture keeps its bare name; the frames of a clip carry their numbers.
    return (e.frames == 1 && e.first == 0 ? e.name : e.frameName(frame)) + ".png";
}

void Generator::run(const Manifest& manifest, const std::filesystem::path& outDir,
                    const std::optional<std::filesystem::path>& sheetDir) {
    std::filesystem::create_directories(outDir / "web");
    if (sheetDir) std::filesystem::create_directories(*sheetDir);
    for (const AtlasFiles& files : Manifest::atlases()) {
        BuiltAtlas atlas;
        try {
            atlas = AtlasBuilder::build(manifest.inAtlas(files.key));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(files.png + ": " + e.what());
        }
        AtlasBuilder::write(atlas, outDir, files.png, files.xml);
        if (sheetDir) {
            ContactSheet::write(atlas, *sheetDir, files.png.substr(0, files.png.size() - 4));
            if (files.key == "game1")
                ContactSheet::writePreview(atlas, ContactSheet::boardLayout(), *sheetDir / "preview_board.png");
            if (files.key == "intro")
                ContactSheet::writePreview(atlas, ContactSheet::introLayout(), *sheetDir / "preview_intro.png");
        }
    }
    for (const Entry& e : manifest.entries()) {
        if (e.atlas != "bitmap" && e.atlas != "web") continue;
        std::filesystem::path dir = e.atlas == "web" ? outDir / "web" : outDir;
        for (int f = 0; f < e.frames; ++f) Painters::render(e, f)->writePng(dir / bitmapFile(e, f));
    }
    ParticleConfig::write(outDir / kParticleFile, kParticleTexture);
}

}  // namespace art

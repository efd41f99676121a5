#include "art/gen/Generator.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "art/draw/TextArt.h"
#include "art/gen/ContactSheet.h"
#include "art/gen/ParticleConfig.h"
#include "art/pack/AtlasBuilder.h"
#include "art/paint/Painters.h"

namespace art {

std::string Generator::bitmapFile(const Entry& e, int frame) {
    // A single picture keeps its bare name; the frames of a clip carry their numbers.
    return (e.frames == 1 && e.first == 0 ? e.name : e.frameName(frame)) + ".png";
}

void Generator::buildAtlas(const Manifest& manifest, const AtlasFiles& files,
                           const std::filesystem::path& outDir,
                           const std::optional<std::filesystem::path>& sheetDir) {
    BuiltAtlas atlas = AtlasBuilder::build(manifest.inAtlas(files.key));
    AtlasBuilder::write(atlas, outDir, files.png, files.xml);
    if (!sheetDir) return;
    ContactSheet::write(atlas, *sheetDir, files.png.substr(0, files.png.size() - 4));
    if (files.key == "game1")
        ContactSheet::writePreview(atlas, ContactSheet::boardLayout(),
                                   *sheetDir / "preview_board.png");
    if (files.key == "game2")
        ContactSheet::writePreview(atlas, ContactSheet::lobbyLayout(),
                                   *sheetDir / "preview_lobby.png");
    if (files.key == "map")
        ContactSheet::writePreview(atlas, ContactSheet::mapLayout(), *sheetDir / "preview_map.png");
    if (files.key == "intro")
        ContactSheet::writePreview(atlas, ContactSheet::introLayout(),
                                   *sheetDir / "preview_intro.png");
}

void Generator::run(const Manifest& manifest, const std::filesystem::path& outDir,
                    const std::optional<std::filesystem::path>& sheetDir) {
    TextArt::requireFont();
    // The folder is ours: pictures of entries since removed must not linger for the game to
    // find. Sounds (.wav) belong to the sound library and stay.
    std::filesystem::remove_all(outDir / "web");
    if (std::filesystem::exists(outDir))
        for (const auto& item : std::filesystem::directory_iterator(outDir)) {
            std::string ext = item.path().extension().string();
            if (ext == ".png" || ext == ".xml" || ext == ".pex")
                std::filesystem::remove(item.path());
        }
    std::filesystem::create_directories(outDir / "web");
    if (sheetDir) std::filesystem::create_directories(*sheetDir);
    // Atlases are independent, so a few workers draw them side by side; each writes only its
    // own files, so the output does not depend on the order they finish in.
    const std::vector<AtlasFiles>& all = Manifest::atlases();
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    auto worker = [&] {
        for (size_t i; (i = next++) < all.size();) {
            try {
                buildAtlas(manifest, all[i], outDir, sheetDir);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> hold(failureLock);
                if (failure.empty()) failure = all[i].png + ": " + e.what();
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned n = 0; n < kWorkers; ++n) workers.emplace_back(worker);
    for (std::thread& t : workers) t.join();
    if (!failure.empty()) throw std::runtime_error(failure);
    for (const Entry& e : manifest.entries()) {
        if (e.atlas != "bitmap" && e.atlas != "web") continue;
        std::filesystem::path dir = e.atlas == "web" ? outDir / "web" : outDir;
        for (int f = 0; f < e.frames; ++f) Painters::render(e, f)->writePng(dir / bitmapFile(e, f));
    }
    ParticleConfig::write(outDir / kParticleFile, kParticleTexture);
}

}  // namespace art

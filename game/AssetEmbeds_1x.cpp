/*
 * Maps resource names to the files that ship for them, and looks names up. The table joins a fixed
 * list of pictures and descriptors, the sounds counted out from the art manifest, and short runs
 * of numbered bitmap frames. all() builds it on first use and hands out the same list afterwards,
 * and fileOf() searches that list, so a resource must be entered here before it can be found by
 * name.
 */
#include "game/AssetEmbeds_1x.h"

#include <algorithm>

#include "game/ArtNames.h"

namespace tolka {

namespace {

std::vector<AssetEmbed> buildList() {
    std::vector<AssetEmbed> list = {
        {"logo", "logo.png"},
        {"Bgmask", "Bgmask.png"},
        {"XBtn0", "XBtn0.png"},
        {"adClose", "adClose.png"},
        {"adTag", "adTag.png"},
        {"adVideoBar", "adVideoBar.png"},
        {"AtlasTextureGame1", "AtlasTextureGame1.png"},
        {"AtlasTextureGameXml1", "AtlasTextureGameXml1.xml"},
        {"AtlasTextureGame2", "AtlasTextureGame2.png"},
        {"AtlasTextureGameXml2", "AtlasTextureGameXml2.xml"},
        {"MapTextureGame", "MapTextureGame.png"},
        {"MapTextureGameXml", "MapTextureGameXml.xml"},
        {"IntroTextureGame", "IntroTextureGame.png"},
        {"IntroTextureGameXml", "IntroTextureGameXml.xml"},
        {"CharTextureGame", "CharTextureGame.png"},
        {"CharTextureGameXml", "CharTextureGameXml.xml"},
        {"AdfreeTexture", "AdfreeTexture.png"},
        {"AdfreeXml", "AdfreeXml.xml"},
        {"AdfreeeConfig", "AdfreeeConfig.pex"},
    };
    // Every sound of art/manifest.
    for (const art::ManifestSounds& sounds : art::SOUNDS) {
        for (int i = 0; i < sounds.count; ++i) {
            // Sound numbers start at 0 and are not padded: a bank with a count of 3 gives its name
            // followed by 0, 1 and 2.
            const std::string name = std::string(sounds.bank) + std::to_string(i);
            list.push_back({name, name + ".wav"});
        }
    }
    // Bitmap clips of the overlay layer: one file a frame.
    auto clip = [&list](const std::string& base, int first, int count) {
        for (int i = first; i < first + count; ++i) {
            const std::string digits = std::to_string(i);
            // Pads to four digits, so "exitBg" and 5 give "exitBg0005". The number must stay below
            // 10000, as the unsigned subtraction would wrap beyond that.
            const std::string name = base + std::string(4 - digits.size(), '0') + digits;
            list.push_back({name, name + ".png"});
        }
    };
    // The suffix checks only the base name while compiling; the first frame and the count are
    // plain numbers to keep in step with the files. Here 5 and 2 list frames 0005 and 0006.
    clip("exitBg"_bitmap, 5, 2);
    clip("exitOk"_bitmap, 1, 2);
    clip("exitCancel"_bitmap, 1, 2);
    clip("adPageBg"_bitmap, 0, 3);
    clip("adPageIcon"_bitmap, 0, 3);
    clip("adPageTitle"_bitmap, 0, 6);
    clip("adPageBtn"_bitmap, 0, 2);
    clip("adRectBg"_bitmap, 0, 3);
    return list;
}

}  // namespace

const std::vector<AssetEmbed>& AssetEmbeds_1x::all() {
    static const std::vector<AssetEmbed> list = buildList();
    return list;
}

std::string AssetEmbeds_1x::fileOf(const std::string& name) {
    const auto& list = all();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&name](const AssetEmbed& e) { return e.name == name; });
    return it == list.end() ? "" : it->file;
}

}  // namespace tolka

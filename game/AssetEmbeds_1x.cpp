#include "game/AssetEmbeds_1x.h"

#include <algorithm>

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
    auto bank = [&list](const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i);
            list.push_back({name, name + ".wav"});
        }
    };
    // Bitmap clips of the overlay layer: one file a frame.
    auto clip = [&list](const std::string& base, int first, int count) {
        for (int i = first; i < first + count; ++i) {
            const std::string digits = std::to_string(i);
            const std::string name = base + std::string(4 - digits.size(), '0') + digits;
            list.push_back({name, name + ".png"});
        }
    };
    clip("exitBg", 5, 2);
    clip("exitOk", 1, 2);
    clip("exitCancel", 1, 2);
    clip("adPageBg", 0, 3);
    clip("adPageIcon", 0, 3);
    clip("adPageTitle", 0, 6);
    clip("adPageBtn", 0, 2);
    clip("adRectBg", 0, 3);
    bank("csound", 12);
    bank("msound", 1);
    bank("sound", 22);
    bank("music", 2);
    bank("SOUND_BUY", 3);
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

/*
 * Turns resource names into paths, bitmap sources, textures and atlases, and keeps what it makes
 * in the cache of the current Main. A name goes through AssetEmbeds_1x to a file in the asset
 * folder, then to a bitmap source, which becomes either one whole texture or, with its XML
 * descriptor, an atlas. The folder has to be set before the first picture is asked for, since
 * results are kept and not looked up again.
 */
#include "game/Assets.h"

#include <fstream>
#include <sstream>

#include "game/AssetEmbeds_1x.h"
#include "game/Main.h"
#include "runtime/display/Image.h"
#include "runtime/textures/TextureAtlas.h"

namespace tolka {

Assets::Cache& Assets::state() {
    return Main::current().assetCache();
}

void Assets::setDirectory(std::filesystem::path directory) {
    // Cleared along with the folder change, so nothing loaded from the old folder is served under
    // the new one. References handed out by the atlas getters end here too.
    clear();
    state().directory = std::move(directory);
}

const std::filesystem::path& Assets::directory() {
    return state().directory;
}

std::filesystem::path Assets::pathOf(const std::string& name) {
    const std::string file = AssetEmbeds_1x::fileOf(name);
    // Joining an empty file name would give the folder itself, which exists and would pass the
    // test in getBitmap().
    if (file.empty()) return {};
    return state().directory / file;
}

std::shared_ptr<rt::TextureSource> Assets::getBitmap(const std::string& name) {
    Cache& s = state();
    if (const auto it = s.bitmaps.find(name); it != s.bitmaps.end()) return it->second;
    const std::filesystem::path path = pathOf(name);
    std::shared_ptr<rt::TextureSource> source;
    if (!path.empty() && std::filesystem::exists(path)) {
        source = rt::TextureSource::fromFile(path.string());
    } else {
        Main::runtime().strict().missing("texture", name);
        return nullptr;
    }
    s.bitmaps[name] = source;
    return source;
}

rt::TexturePtr Assets::getTexture(const std::string& name) {
    Cache& s = state();
    if (const auto it = s.textures.find(name); it != s.textures.end()) return it->second;
    const auto source = getBitmap(name);
    rt::TexturePtr texture =
        source ? rt::Texture::whole(source, name) : rt::TextureLibrary::placeholder();
    // The placeholder is stored as well, so a missing name is looked up once here and then
    // answered from the map until the textures are cleared.
    s.textures[name] = texture;
    return texture;
}

std::unique_ptr<rt::Image> Assets::create(const std::string& name) {
    return std::make_unique<rt::Image>(getTexture(name));
}

rt::TextureLibrary& Assets::atlas(const std::string& textureName, const std::string& xmlName) {
    Cache& s = state();
    // The key is the texture name alone; the descriptor name matters only on the call that builds
    // the atlas.
    auto& slot = s.atlases[textureName];
    if (slot) return *slot;
    // The slot is filled before loading, so an atlas that fails to load stays empty and is not
    // tried again until clear().
    slot = std::make_unique<rt::TextureLibrary>(Main::runtime().strict());
    const auto source = getBitmap(textureName);
    std::ifstream in(pathOf(xmlName));
    if (!source || !in) {
        // A missing picture was already reported by getBitmap(), so only the descriptor is left to
        // report.
        if (source) Main::runtime().strict().missing("texture", xmlName);
        return *slot;  // an empty atlas answers placeholders outside strict mode
    }
    std::stringstream xml;
    xml << in.rdbuf();
    slot->addAtlas(std::make_shared<rt::TextureAtlas>(source, xml.str()));
    return *slot;
}

rt::TextureLibrary& Assets::getAtlas() {
    return atlas("AtlasTextureGame1", "AtlasTextureGameXml1");
}
rt::TextureLibrary& Assets::getAtlas2() {
    return atlas("AtlasTextureGame2", "AtlasTextureGameXml2");
}
rt::TextureLibrary& Assets::getMapAtlas() {
    return atlas("MapTextureGame", "MapTextureGameXml");
}
rt::TextureLibrary& Assets::getIntroAtlas() {
    return atlas("IntroTextureGame", "IntroTextureGameXml");
}
rt::TextureLibrary& Assets::getCharAtlas() {
    return atlas("CharTextureGame", "CharTextureGameXml");
}
rt::TextureLibrary& Assets::getAdfree() {
    return atlas("AdfreeTexture", "AdfreeXml");
}

int Assets::contentScaleFactor() {
    return state().contentScaleFactor;
}

void Assets::setContentScaleFactor(double factor) {
    Cache& s = state();
    // Bitmap sources and atlases survive a scale change; only whole-picture textures are made
    // again, from the kept sources.
    s.textures.clear();
    s.contentScaleFactor = factor < 1.5 ? 1 : 2;
}

void Assets::clear() {
    // The folder and the content scale are kept.
    Cache& s = state();
    s.textures.clear();
    s.bitmaps.clear();
    s.atlases.clear();
}

}  // namespace tolka

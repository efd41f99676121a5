#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "runtime/textures/Texture.h"
#include "runtime/textures/TextureLibrary.h"

namespace rt {
class Image;
}

namespace tolka {

// The one place pictures come from: shipped resources become textures on first use and stay for
// the run; each of the six atlases is built once, when first asked for. What was made is kept
// by the running Main (Main::assetCache), so it goes with its application.
class Assets {
  public:
    // The textures and atlases made so far, with the folder they come from.
    struct Cache {
        std::filesystem::path directory;
        std::map<std::string, std::shared_ptr<rt::TextureSource>> bitmaps;
        std::map<std::string, rt::TexturePtr> textures;
        std::map<std::string, std::unique_ptr<rt::TextureLibrary>> atlases;
        int contentScaleFactor = 1;
    };

    // Where the shipped resources lie (the build's generated asset folder by default).
    static void setDirectory(std::filesystem::path directory);
    static const std::filesystem::path& directory();
    // The file of a shipped resource; empty when nothing of that name ships.
    static std::filesystem::path pathOf(const std::string& name);

    // A new image of the named bitmap resource.
    static std::unique_ptr<rt::Image> create(const std::string& name);
    // The texture of the named bitmap resource, made on first call and cached.
    static rt::TexturePtr getTexture(const std::string& name);
    // The pixels of the named bitmap resource (shared with its texture).
    static std::shared_ptr<rt::TextureSource> getBitmap(const std::string& name);

    // The six atlases: game 1 (play), game 2 (lobby and shared interface), map, intro,
    // character and ad-free. Ask them for one sub-texture or a frame sequence by base name.
    static rt::TextureLibrary& getAtlas();
    static rt::TextureLibrary& getAtlas2();
    static rt::TextureLibrary& getMapAtlas();
    static rt::TextureLibrary& getIntroAtlas();
    static rt::TextureLibrary& getCharAtlas();
    static rt::TextureLibrary& getAdfree();

    // Textures are made at this scale: 1 below 1.5, else 2. Changing it drops the cached ones.
    static int contentScaleFactor();
    static void setContentScaleFactor(double factor);

    // Forgets every texture and atlas (a new asset folder).
    static void clear();

  private:
    static Cache& state();
    // The atlas of a texture resource and its descriptor resource, built on first call.
    static rt::TextureLibrary& atlas(const std::string& textureName, const std::string& xmlName);
};

}  // namespace tolka

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/textures/Texture.h"

namespace rt {

// Sub-textures of one image, read from an XML descriptor:
// <TextureAtlas imagePath="a.png"><SubTexture name x y width height [frameX frameY frameWidth
// frameHeight]/>...</TextureAtlas>
class TextureAtlas {
  public:
    // Reads descriptor text for an already loaded image; throws std::runtime_error on bad XML.
    TextureAtlas(std::shared_ptr<TextureSource> source, const std::string& xml);

    // Reads a descriptor file and the image its imagePath names (relative to the descriptor).
    static std::shared_ptr<TextureAtlas> fromFile(const std::string& xmlPath);

    // The sub-texture of that full name, or null.
    TexturePtr texture(const std::string& name) const;
    // Every sub-texture named base + a 4-digit frame number, in frame order (empty if none).
    std::vector<TexturePtr> frames(const std::string& baseName) const;
    // All sub-texture names, sorted.
    std::vector<std::string> names() const;
    // The image.
    const std::shared_ptr<TextureSource>& source() const { return source_; }

  private:
    std::shared_ptr<TextureSource> source_;
    std::map<std::string, TexturePtr> textures_;
};

}  // namespace rt

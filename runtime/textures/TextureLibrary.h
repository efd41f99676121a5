#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/textures/TextureAtlas.h"

namespace rt {

class StrictMode;

// Looks names up across several atlases. A missing name fails loudly in strict mode
// (MissingAssetError) and otherwise is logged once and answered with a placeholder.
class TextureLibrary {
  public:
    // A library whose missing names are reported to strict.
    explicit TextureLibrary(StrictMode& strict) : strict_(strict) {}

    // Adds an atlas; later atlases are searched after earlier ones.
    void addAtlas(std::shared_ptr<TextureAtlas> atlas);
    // Removes every atlas.
    void clear();
    // The sub-texture of that name (a small magenta placeholder if missing, outside strict mode).
    TexturePtr texture(const std::string& name);
    // The frame sequence of that base name (one placeholder frame if missing).
    std::vector<TexturePtr> frames(const std::string& baseName);
    // The sub-texture or null, never failing or logging.
    TexturePtr find(const std::string& name) const;
    // The placeholder texture shown for missing names.
    static TexturePtr placeholder();

  private:
    StrictMode& strict_;
    std::vector<std::shared_ptr<TextureAtlas>> atlases_;
};

}  // namespace rt

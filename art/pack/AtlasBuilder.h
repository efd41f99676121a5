#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

struct Sprite {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    // Set when transparent margins were cut away: where the stored rect lies in the full
    // frame (frameX/frameY are the negated offsets, as atlas readers expect).
    bool trimmed = false;
    int frameX = 0, frameY = 0, frameW = 0, frameH = 0;
};

struct BuiltAtlas {
    std::unique_ptr<Canvas> image;
    std::vector<Sprite> sprites;  // in name order
};

// Draws every frame of an atlas's entries and packs them into one sheet.
class AtlasBuilder {
  public:
    static constexpr int kPadding = 2;
    static constexpr int kMaxSide = 2048;

    static BuiltAtlas build(const std::vector<const Entry*>& entries);
    // Writes "png" and its descriptor "xml" into dir.
    static void write(const BuiltAtlas& atlas, const std::filesystem::path& dir,
                      const std::string& png, const std::string& xml);
};

}  // namespace art

#pragma once

#include <filesystem>
#include <string>

#include "art/pack/AtlasBuilder.h"

namespace art {

// Pages that show every sub-texture of an atlas in a grid with its name, for review.
class ContactSheet {
  public:
    static constexpr int kColumns = 8, kRows = 6, kCell = 180, kLabel = 22;

    // Writes <stem>_<page>.png files into dir.
    static void write(const BuiltAtlas& atlas, const std::filesystem::path& dir,
                      const std::string& stem);
    // The play screen as the game lays it out: background, board and all fifteen blocks at
    // their cells (with a few bonus badges), to judge the fruits side by side at game size.
    static void writeBoardPreview(const BuiltAtlas& game1, const std::filesystem::path& file);
};

}  // namespace art

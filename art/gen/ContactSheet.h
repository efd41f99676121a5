#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "art/pack/AtlasBuilder.h"

namespace art {

// Pages that show every sub-texture of an atlas in a grid with its name, for review.
class ContactSheet {
  public:
    static constexpr int kColumns = 8, kRows = 6, kCell = 180, kLabel = 22;

    // Writes <stem>_<page>.png files into dir.
    static void write(const BuiltAtlas& atlas, const std::filesystem::path& dir,
                      const std::string& stem);
    struct Placement {
        std::string name;  // sub-texture
        double x, y;       // top-left of its frame on the stage
    };
    // A stage-sized picture of sub-textures placed as a screen lays them out, to judge
    // pictures side by side at game size.
    static void writePreview(const BuiltAtlas& atlas, const std::vector<Placement>& layout,
                             const std::filesystem::path& file);
    // The play screen: background, board and all fifteen blocks at their cells, some badges.
    static std::vector<Placement> boardLayout();
    // The ranking screen with the top bar, tabs, rows and lower buttons.
    static std::vector<Placement> lobbyLayout();
    // The mission map at its starting scroll position.
    static std::vector<Placement> mapLayout();
    // The title screen in its mode-choice state.
    static std::vector<Placement> introLayout();
};

}  // namespace art

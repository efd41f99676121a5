#pragma once

#include <string>
#include <vector>

namespace tolka {

// One resource shipped with the application.
struct AssetEmbed {
    std::string name;  // the resource name the game asks for
    std::string file;  // its file in the asset folder
};

// The resources shipped with the application at content scale 1, by resource name.
class AssetEmbeds_1x {
  public:
    // Every shipped resource: bitmaps, atlases with their descriptors, the particle
    // description and every sound.
    static const std::vector<AssetEmbed>& all();
    // The file of a resource name; "" when nothing of that name ships.
    static std::string fileOf(const std::string& name);
};

}  // namespace tolka

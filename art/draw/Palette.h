#pragma once

#include <string>

#include "art/draw/Color.h"

namespace art {

// The game's small palette, looked up by the names the manifest uses.
class Palette {
  public:
    static Color named(const std::string& name);

    // Text on light panels and the ink of every outline on cream.
    static Color ink() { return named("ink"); }
    static Color cream() { return named("cream"); }
    static Color white() { return Color::hex(0xFFFFFF); }
};

}  // namespace art

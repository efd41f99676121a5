#pragma once

#include <memory>

#include "runtime/textures/TextureAtlas.h"

namespace demo {

// Draws the demonstration atlas in code: a fruit, eight frames of a spinning star, a button in
// two states and a soft particle, described by an XML atlas descriptor like any shipped atlas.
class DemoArt {
  public:
    // The atlas (made on first use).
    static std::shared_ptr<rt::TextureAtlas> atlas();
};

}  // namespace demo

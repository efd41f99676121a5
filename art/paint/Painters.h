#pragma once

#include <memory>
#include <string>
#include <vector>

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// A painter draws one frame of an entry onto a canvas of the entry's size.
using PaintFn = void (*)(Canvas&, const Entry&, int frame);

// The painters by the manifest's kind names.
class Painters {
  public:
    static PaintFn find(const std::string& kind);
    static std::vector<std::string> kinds();
    // Draws one frame of an entry into a fresh canvas.
    static std::unique_ptr<Canvas> render(const Entry& e, int frame);
};

}  // namespace art

#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// The nine character kinds and the mascot. Each kind has its own body colour, ears and
// keepsake (the bonus it brings). Frame f shows kind f unless `kind` pins one ("muni" for
// the mascot). Params: face (normal|fever|grey|cry), pose (stand|run: frame is the step).
class CharacterPainter {
  public:
    static constexpr int kKinds = 9;
    static void paint(Canvas& c, const Entry& e, int frame);
    static void draw(Canvas& c, int kind, const Box& b, const std::string& face, double step);
};

}  // namespace art

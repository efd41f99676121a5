#pragma once

#include "art/draw/Canvas.h"
#include "art/gen/Entry.h"

namespace art {

// The game's name in big bouncy lettering under a garland of fruits ("title"), the start-up
// logo that stands it on a sunny backdrop with the mascot ("logo"), and the promotion
// pictures of the studio's other games ("promo", by theme).
class TitlePainter {
  public:
    static void title(Canvas& c, const Entry& e, int frame);
    static void logo(Canvas& c, const Entry& e, int frame);
    static void promo(Canvas& c, const Entry& e, int frame);
    static void lettering(Canvas& c, const std::string& text, const Box& box);
};

}  // namespace art

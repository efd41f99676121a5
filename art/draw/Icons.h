#pragma once

#include <string>
#include <vector>

#include "art/draw/Canvas.h"

namespace art {

// The game's pictograms, drawn as bodies in the common style into a square box.
// Names: star heart clock berry coin ruby lock unlock check home restart play pause gear
// speaker mute mail gift close back trophy medal1-3 crown plus question pin bomb hourglass
// clockplus fire undo pass friend invite chest camera bell leaf shop lightning sparkle glow.
class Icons {
  public:
    static void draw(Canvas& c, const std::string& name, const Box& box);
    static const std::vector<std::string>& names();
};

}  // namespace art

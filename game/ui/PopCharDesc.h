#pragma once

#include "game/ui/PopPanel.h"

namespace tolka {

// The detail popup of one catalogue entry inside the character shop.
class PopCharDesc : public PopPanel {
  public:
    PopCharDesc();
};

}  // namespace tolka

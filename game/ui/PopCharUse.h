#pragma once

#include "game/ui/PopPanel.h"

namespace tolka {

// The slot chooser used to equip a character inside the character shop.
class PopCharUse : public PopPanel {
  public:
    PopCharUse();
};

}  // namespace tolka

#pragma once

#include <functional>

#include "runtime/display/Sprite.h"

namespace tolka {

// The desktop ad network's 300 x 250 banner: a small poster for one of the studio's other
// games with its icon, title and a play button. A tap opens the game's page.
class RectangleAd : public rt::Sprite {
  public:
    static constexpr float WIDTH = 300;
    static constexpr float HEIGHT = 250;

    RectangleAd(int game, std::function<void()> onTap);
};

}  // namespace tolka

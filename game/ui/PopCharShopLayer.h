#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class Quad;
}

namespace tolka {

// A popup inside the character shop (the detail popup, the slot chooser, the odds): a backdrop
// over the whole stage that fades to 0.7 and a panel at the stage centre that grows from 0.3 to
// full size in 0.3 s, and the reverse when it closes. Built at stage origin.
class PopCharShopLayer : public rt::Sprite {
  public:
    static constexpr float BACKDROP_ALPHA = 0.7f;
    static constexpr double OPEN_TIME = 0.3;

    PopCharShopLayer();

    // Shows and grows the panel.
    void open();
    // Shrinks the panel and fades the backdrop; invisible when done. Nothing while closed.
    void close();
    bool isOpen() const { return visible() && !_closing; }

  protected:
    // The content's parent, centred on the stage.
    rt::Sprite* panel() const { return _panel; }
    // Called when the panel starts closing (stop listening).
    virtual void onClose() {}

  private:
    rt::Quad* _backdrop = nullptr;
    rt::Sprite* _panel = nullptr;
    bool _closing = false;
};

}  // namespace tolka

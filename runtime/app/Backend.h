#pragma once

#include <functional>

#include "runtime/render/RenderDevice.h"

namespace rt {

class Application;

// A platform layer: the window (or headless surface), its render device and its input pump.
class Backend {
  public:
    virtual ~Backend() = default;
    // The device drawing the stage.
    virtual RenderDevice& device() = 0;
    // Delivers pending platform input to app (touches, keys, text, focus, quit).
    virtual void pumpEvents(Application& app) = 0;
    // Waits until the next frame is due (nothing headless).
    virtual void waitFrame(int fps) = 0;
    // Starts the platform's text input (keyboard, IME) for a field at stageArea, where the IME
    // places its candidates; stopTextInput ends it. Nothing where there is no keyboard.
    virtual void startTextInput(const Rect& stageArea) = 0;
    virtual void stopTextInput() = 0;
};

}  // namespace rt

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/render/RenderDevice.h"
#include "runtime/system/Bitmap.h"

namespace rt {

class Application;
class AudioOutput;
class FontRasterizer;

// A platform layer: the window (or headless surface), its render device, its input pump, and
// what the runtime's services need of the platform (sound output, font rasteriser, clipboard,
// locale, screen saver). Each backend lives in one folder below runtime/backend/; the program's
// entry point makes one and hands it to the Application.
class Backend {
  public:
    virtual ~Backend() = default;
    // The device drawing the stage.
    virtual RenderDevice& device() = 0;
    // Where sounds are played.
    virtual AudioOutput& audio() = 0;
    // What draws glyphs.
    virtual FontRasterizer& fonts() = 0;
    // Delivers pending platform input to app (touches, keys, text, focus, quit).
    virtual void pumpEvents(Application& app) = 0;
    // Waits until the next frame is due (nothing headless).
    virtual void waitFrame(int fps) = 0;
    // Starts the platform's text input (keyboard, IME) for a field at stageArea, where the IME
    // places its candidates; stopTextInput ends it. Nothing where there is no keyboard.
    virtual void startTextInput(const Rect& stageArea) = 0;
    virtual void stopTextInput() = 0;

    // True when the platform has a clipboard of its own; otherwise the runtime keeps copied
    // text itself, so headless runs can read back what was copied.
    virtual bool hasClipboard() const { return false; }
    // The platform clipboard's text ("" when empty).
    virtual std::string clipboardText() const { return ""; }
    // Puts text on the platform clipboard; false when it refused.
    virtual bool setClipboardText(const std::string&) { return false; }
    // The platform's preferred locale ("ko-KR", "en"), or "" when it has none.
    virtual std::string preferredLocale() const { return ""; }
    // Keeps the screen from blanking while on.
    virtual void keepScreenOn(bool) {}
    // A picture of a kind the platform reads beyond PNG and JPEG (a BMP or GIF from the
    // player's photos); none where it reads no other kinds.
    virtual std::optional<Bitmap> decodePicture(std::string_view) const { return std::nullopt; }
};

}  // namespace rt

#pragma once

#include <memory>

#include "runtime/anim/Clock.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/app/StrictMode.h"
#include "runtime/audio/Audio.h"
#include "runtime/native/ExtensionRegistry.h"
#include "runtime/net/HttpClient.h"
#include "runtime/storage/Storage.h"
#include "runtime/system/Browser.h"
#include "runtime/system/Clipboard.h"
#include "runtime/system/Device.h"
#include "runtime/system/Gallery.h"
#include "runtime/system/Random.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/TextRenderer.h"
#include "runtime/ui/TextFocus.h"

namespace rt {

class Backend;
struct AppConfig;

// Every service of one application, made on its backend: time (scheduler and clock), strict
// mode, random numbers, storage, HTTP, audio, fonts and text, clipboard, device facts, browser,
// gallery, native extensions and the keyboard's focus. The Application owns it and hands it to
// whoever needs one.
class Runtime {
  public:
    // Services on backend's platform pieces, strict as config says.
    Runtime(Backend& backend, const AppConfig& config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Backend& backend() { return backend_; }
    Scheduler& scheduler() { return scheduler_; }
    const Clock& clock() const { return clock_; }
    Clock& clock() { return clock_; }
    StrictMode& strict() { return strict_; }
    Random& random() { return random_; }
    Storage& storage() { return storage_; }
    HttpClient& http() { return http_; }
    Audio& audio() { return audio_; }
    FontLibrary& fonts() { return fonts_; }
    TextRenderer& text() { return text_; }
    Clipboard& clipboard() { return clipboard_; }
    Device& device() { return device_; }
    Browser& browser() { return browser_; }
    Gallery& gallery() { return gallery_; }
    ExtensionRegistry& extensions() { return extensions_; }
    TextFocus& textFocus() { return textFocus_; }

    // Delivers what finished since the last frame on the game thread: HTTP completions,
    // extension status events, gallery picks, and frees finished sounds.
    void poll();

  private:
    Backend& backend_;
    Scheduler scheduler_;
    Clock clock_;
    StrictMode strict_;
    Random random_;
    Storage storage_;
    HttpClient http_;
    Audio audio_;
    FontLibrary fonts_;
    TextRenderer text_;
    Clipboard clipboard_;
    Device device_;
    Browser browser_;
    Gallery gallery_;
    ExtensionRegistry extensions_;
    TextFocus textFocus_;
};

}  // namespace rt

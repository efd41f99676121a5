#pragma once

#include <deque>
#include <string>

#include "runtime/backend/sdl/SdlBackend.h"

namespace rt {

// The browser backend: SDL2's own page port draws through WebGL, plays through WebAudio and
// maps mouse and touch like the desktop. The page adds what SDL does not do there: text input
// through a hidden input element (the browser's IME and on-screen keyboard), the clipboard, the
// page's language, and pausing while the tab is hidden. The browser owns the frame loop, so
// waiting for a frame is the browser's.
class WebBackend : public SdlBackend {
  public:
    explicit WebBackend(const AppConfig& config);
    ~WebBackend() override;

    void pumpEvents(Application& app) override;
    void waitFrame(int) override {}
    void startTextInput(const Rect& stageArea) override;
    void stopTextInput() override;
    bool hasClipboard() const override { return true; }
    std::string clipboardText() const override { return copied_; }
    bool setClipboardText(const std::string& utf8) override;
    std::string preferredLocale() const override;

    // What the page's hidden input reports, delivered on the next frame.
    enum class TextEvent { Commit, Compose, Key, Enter };
    void queueText(TextEvent kind, std::string text);
    // The tab became hidden or visible again: the game pauses at once, even with no frame to
    // come while hidden.
    void visibilityChanged(bool hidden);

    // The one backend of the page, for the page's callbacks.
    static WebBackend* current();

  private:
    struct Queued {
        TextEvent kind;
        std::string text;
    };
    Application* app_ = nullptr;
    std::deque<Queued> text_;
    std::string copied_;
};

}  // namespace rt

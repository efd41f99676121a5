#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/ui/DragScroll.h"
#include "runtime/ui/HtmlDocument.h"

namespace rt {

class HttpLoader;
class Quad;
class Runtime;
class TextField;
class TouchEvent;

// A page viewer drawn by the runtime: it fetches an http or https address with the runtime's
// HTTP client and lays the page's text out with the runtime's text layout (headings,
// paragraphs, lists, rules), on white, scrolled by dragging. It reads what HtmlDocument reads
// and nothing more: no script runs and no address in the page is followed. While the page is
// on its way it says so, and when it cannot be had it says that instead.
class WebView : public Sprite {
  public:
    enum class State { Empty, Loading, Shown, Failed };

    // What the view says, in the language of the program that shows it.
    struct Texts {
        std::string loading;
        std::string failed;
    };

    // The longest page read, and how long an answer may take.
    static constexpr std::size_t MAX_PAGE_BYTES = 1 << 20;
    static constexpr long TIMEOUT_MS = 15000;
    // Space around the text, in points.
    static constexpr float MARGIN = 20;

    // A view of width x height points on runtime's HTTP client and text layout.
    WebView(Runtime& runtime, float width, float height, Texts texts);
    ~WebView() override;

    // Fetches an address and shows it once it arrives; the page shown before goes at once.
    void load(const std::string& url);
    // Shows markup the program holds itself, as if it had been fetched.
    void loadHtml(const std::string& html);
    // Runs when a page has been shown or has failed.
    void setOnDone(std::function<void()> onDone) { onDone_ = std::move(onDone); }

    State state() const { return state_; }
    const std::string& url() const { return url_; }
    // The page's title ("" until one is shown).
    const std::string& title() const { return document_.title; }
    const HtmlDocument& document() const { return document_; }
    // The laid-out page, and its height in points.
    Sprite* page() const { return page_; }
    float pageHeight() const { return pageHeight_; }
    const DragScroll& scroll() const { return scroll_; }
    // The status line (loading or failure text).
    TextField* status() const { return status_; }

    const char* typeName() const override { return "WebView"; }

  private:
    void clear(const std::string& url);
    void show(const std::string& html);
    void fail(const std::string& detail);
    void finish();
    void showStatus(const std::string& text, const std::string& detail);
    float addBlock(const HtmlBlock& block, float y);
    void onTouch(TouchEvent& event);
    void onFrame();

    Runtime& runtime_;
    float width_, height_;
    Texts texts_;
    State state_ = State::Empty;
    std::string url_;
    HtmlDocument document_;
    std::unique_ptr<HttpLoader> loader_;
    std::function<void()> onDone_;
    Sprite* viewport_ = nullptr;
    Sprite* page_ = nullptr;
    TextField* status_ = nullptr;
    TextField* detail_ = nullptr;
    float pageHeight_ = 0;
    DragScroll scroll_;
};

}  // namespace rt

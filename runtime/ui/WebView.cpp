/*
 * Shows a web page or a string of HTML as scrollable text. load() fetches the page through an
 * HttpLoader and loadHtml() takes it directly; both first clear() the old page, and show() then
 * parses the HTML and stacks one display object group per block down page_. Success and failure
 * both end in finish(), which calls the done callback once the state is set. Touches and frames
 * drive scroll_, whose position is copied to page_'s y.
 */
#include "runtime/ui/WebView.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "runtime/app/Runtime.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/net/HttpLoader.h"

namespace rt {

namespace {

using Kind = HtmlBlock::Kind;

constexpr const char* FONT = "Verdana";
constexpr std::uint32_t TEXT_RGB = 0x3A3A3A;
constexpr std::uint32_t MUTED_RGB = 0x8C8C8C;
constexpr std::uint32_t RULE_RGB = 0xDDDDDD;
// Room for the bullet or number of a list item, and the indent of each list level.
constexpr float MARKER_WIDTH = 24;
constexpr float LIST_INDENT = 14;
constexpr float BULLET_SIZE = 5;

// How a kind of block is set: size, weight, colour, and the space before and after it.
struct BlockLook {
    float size;
    bool bold;
    std::uint32_t rgb;
    float before;
    float after;
};

// Gives each kind its look. The space after one block and before the next add up: a paragraph
// followed by a Heading2 stand 10 + 16 = 26 apart.
BlockLook lookOf(Kind kind) {
    switch (kind) {
        case Kind::Heading1:
            return {22, true, 0xD9534F, 16, 10};
        case Kind::Heading2:
            return {18, true, 0xB5651D, 16, 6};
        case Kind::Heading3:
            return {16, true, 0x8A5A2B, 12, 4};
        case Kind::ListItem:
            return {15, false, TEXT_RGB, 0, 6};
        case Kind::Rule:
            return {1, false, RULE_RGB, 10, 10};
        case Kind::Paragraph:
            break;
    }
    return {15, false, TEXT_RGB, 0, 10};
}

bool fetchable(const std::string& url) {
    auto startsWith = [&url](const char* scheme) {
        const std::string prefix = scheme;
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

WebView::WebView(Runtime& runtime, float width, float height, Texts texts)
    : runtime_(runtime), width_(width), height_(height), texts_(std::move(texts)) {
    setName("WebView");
    // The white page takes every touch on the view, so a drag anywhere scrolls.
    auto* paper = add<Quad>(width, height, 0xFFFFFF);
    paper->setName("webViewPaper");
    viewport_ = add<Sprite>();
    // The clip stays still while page_ moves inside it, so text scrolled past the edges is cut off
    // at the view.
    viewport_->setClipRect(Rect{0, 0, width, height});
    viewport_->setTouchable(false);
    page_ = viewport_->add<Sprite>();
    page_->setName("webViewPage");
    status_ = add<TextField>(width - 2 * MARGIN, 90, "", FONT, 17, TEXT_RGB);
    status_->setName("webViewStatus");
    status_->setPosition(MARGIN, height / 2 - 70);
    status_->setTouchable(false);
    detail_ = add<TextField>(width - 2 * MARGIN, 24, "", FONT, 13, MUTED_RGB);
    detail_->setName("webViewDetail");
    detail_->setPosition(MARGIN, height / 2 + 24);
    detail_->setTouchable(false);
    on<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& event) { onTouch(event); });
    addEventListener(Event::ENTER_FRAME, [this](Event&) { onFrame(); });
    showStatus("", "");
}

WebView::~WebView() = default;

// Brings the view back to an empty page at the top. show() only appends, so the old blocks have to
// go first.
void WebView::clear(const std::string& url) {
    url_ = url;
    document_ = {};
    page_->removeChildren();
    page_->setY(0);
    pageHeight_ = 0;
    scroll_.setExtent(0, height_);
    scroll_.scrollTo(0);
    loader_.reset();
}

void WebView::loadHtml(const std::string& html) {
    clear("");
    show(html);
}

void WebView::load(const std::string& url) {
    clear(url);
    if (!fetchable(url)) {
        // Only the web's own addresses: a file or another scheme is not the web's to show.
        fail("");
        return;
    }
    state_ = State::Loading;
    showStatus(texts_.loading, "");
    loader_ = std::make_unique<HttpLoader>(runtime_.http());
    loader_->setTimeoutMs(TIMEOUT_MS);
    // Only status 200 is shown as a page; another status fails with its number as the detail, and
    // an oversized body fails without one.
    loader_->onComplete([this](long status, const std::string& body) {
        if (status != 200) {
            fail("HTTP " + std::to_string(status));
        } else if (body.size() > MAX_PAGE_BYTES) {
            fail("");
        } else {
            show(body);
        }
    });
    // The handlers and the timeout are in place before get() starts the request.
    loader_->onIoError([this](const std::string&) { fail(""); });
    loader_->get(url);
}

void WebView::showStatus(const std::string& text, const std::string& detail) {
    status_->setText(text);
    status_->setVisible(!text.empty());
    detail_->setText(detail);
    detail_->setVisible(!detail.empty());
}

void WebView::fail(const std::string& detail) {
    state_ = State::Failed;
    showStatus(texts_.failed, detail);
    // Comes last, so the callback sees the final state and status text; show() keeps the same
    // order.
    finish();
}

void WebView::finish() {
    if (onDone_) onDone_();
}

void WebView::show(const std::string& html) {
    document_ = HtmlDocument::parse(html);
    float y = MARGIN;
    bool first = true;
    for (const HtmlBlock& block : document_.blocks) {
        // The first block gets no space before it, so a page opening with a heading starts right
        // at the margin.
        if (!first) y += lookOf(block.kind).before;
        first = false;
        y = addBlock(block, y) + lookOf(block.kind).after;
    }
    pageHeight_ = y + MARGIN;
    // The bounds can be set only now that the blocks have given the page its height.
    scroll_.setExtent(pageHeight_, height_);
    state_ = State::Shown;
    showStatus("", "");
    finish();
}

// Adds one block with its top at y and returns its bottom edge, from which show() places the next.
float WebView::addBlock(const HtmlBlock& block, float y) {
    const BlockLook look = lookOf(block.kind);
    if (block.kind == Kind::Rule) {
        auto* rule = page_->add<Quad>(width_ - 2 * MARGIN, 1, look.rgb);
        rule->setPosition(MARGIN, y);
        return y + 1;
    }
    float x = MARGIN;
    TextStyle style;
    style.font = FONT;
    style.size = look.size;
    style.bold = look.bold;
    TextRenderer& text = runtime_.text();
    const float lineHeight = text.lineHeight(style);
    if (block.kind == Kind::ListItem) {
        // The outermost list is not indented. An item at depth 2 has its marker at MARGIN + 14 and
        // its text at MARGIN + 38; an item outside a list counts as outermost.
        x += LIST_INDENT * static_cast<float>(std::max(0, block.depth - 1));
        if (block.number > 0) {
            auto* number = page_->add<TextField>(MARKER_WIDTH, lineHeight + 2,
                                                 std::to_string(block.number) + ".", FONT,
                                                 look.size, look.rgb, look.bold);
            number->setHAlign(HAlign::Left);
            number->setVAlign(VAlign::Top);
            number->setPosition(x, y);
        } else {
            // A square of ink rather than a bullet character, which not every face has.
            auto* bullet = page_->add<Quad>(BULLET_SIZE, BULLET_SIZE, look.rgb);
            bullet->setName("webViewBullet");
            bullet->setPosition(x + 4, y + (lineHeight - BULLET_SIZE) / 2);
        }
        x += MARKER_WIDTH;
    }
    // What is left up to the right margin, so deeper items wrap earlier.
    const float width = width_ - MARGIN - x;
    // Wrapped with the same style and width as the field below, so the height matches the lines it
    // will show.
    const auto lines = static_cast<float>(text.wrapLines(block.text, style, width).size());
    // A point a line to spare: a denser display draws its glyphs at a size of its own, whose
    // lines may stand a little further apart.
    const float height = lines * (lineHeight + 1) + 2;
    auto* field =
        page_->add<TextField>(width, height, block.text, FONT, look.size, look.rgb, look.bold);
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Top);
    field->setPosition(x, y);
    return y + height;
}

void WebView::onTouch(TouchEvent& event) {
    if (event.getTouch(this, TouchPhase::Began)) scroll_.press();
    if (const Touch* moved = event.getTouch(this, TouchPhase::Moved)) {
        // Uses stage coordinates, which do not shift as the page moves under the finger.
        scroll_.drag(moved->globalY - moved->previousGlobalY);
        // Placed here because step() returns false while the finger is down, so onFrame() would
        // not move the page.
        page_->setY(scroll_.position());
    }
    if (event.getTouch(this, TouchPhase::Ended)) scroll_.release();
}

void WebView::onFrame() {
    // Has to run each frame, also during a drag, since step() turns the frame's movement into the
    // speed a release throws with.
    if (scroll_.step()) page_->setY(scroll_.position());
}

}  // namespace rt

/*
 * Edits one line of UTF-8 text and draws it with its composition and caret. Platform input arrives
 * through commitText(), setComposition(), edit() and enter(), which work on value_, composition_
 * and caret_. Whatever changes those or the focus then calls refresh(), which rebuilds the picture
 * from them. caret_ is a byte offset that has to stay on a character boundary, so moves and cuts
 * go through the boundary helpers.
 */
#include "runtime/ui/TextInput.h"

#include "runtime/app/Runtime.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/text/TextRenderer.h"
#include "runtime/ui/TextFocus.h"

namespace rt {

namespace {
// Bytes after the first of a UTF-8 character have the top bits 10, so counting the others counts
// characters.
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Number of code points in UTF-8 text.
int codePoints(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (!continuation(c)) ++n;
    return n;
}

// The character boundary after / before byte offset i.
std::size_t nextBoundary(const std::string& s, std::size_t i) {
    do ++i;
    while (i < s.size() && continuation(s[i]));
    return i;
}
// Needs i > 0, since it steps back before it looks; the callers check that.
std::size_t previousBoundary(const std::string& s, std::size_t i) {
    do --i;
    while (i > 0 && continuation(s[i]));
    return i;
}
}  // namespace

std::optional<TextInput::EditKey> TextInput::editKeyNamed(const std::string& name) {
    static const std::pair<const char*, EditKey> names[] = {
        {"Left", EditKey::Left}, {"Right", EditKey::Right},         {"Home", EditKey::Home},
        {"End", EditKey::End},   {"Backspace", EditKey::Backspace}, {"Delete", EditKey::Delete}};
    for (const auto& [n, key] : names)
        if (name == n) return key;
    return std::nullopt;
}

TextInput::TextInput(Runtime& runtime, float width, float height, float fontSize)
    : focus_(runtime.textFocus()), text_(runtime.text()) {
    setName("TextInput");
    box_ = add<Quad>(width, height, 0xFFFFFF);
    box_->setName("TextInputBox");
    field_ = add<TextField>(width - 12, height, "", "Verdana", fontSize, 0x000000);
    field_->setPosition(6, 0);
    field_->setHAlign(HAlign::Left);
    field_->setWordWrap(false);
    field_->setTouchable(false);
    underline_ = add<Quad>(0, 2, 0x3A7BD5);
    underline_->setVisible(false);
    underline_->setTouchable(false);
    caretBar_ = add<Quad>(2, fontSize * 1.2f, 0x202020);
    caretBar_->setName("TextInputCaret");
    caretBar_->setVisible(false);
    caretBar_->setTouchable(false);
    on<TouchEvent>(TouchEvent::TAP, [this](TouchEvent&) { focus(); });
}

TextInput::~TextInput() {
    // Goes straight to the shared focus, so it keeps no pointer to a destroyed field; for an
    // unfocused field this does nothing.
    focus_.blur(*this);
}

bool TextInput::focused() const {
    return focus_.focused() == this;
}

// Applies no character limit and does not call onChange, unlike typed text.
void TextInput::setValue(std::string v) {
    value_ = std::move(v);
    caret_ = value_.size();
    composition_.clear();
    refresh();
}

int TextInput::caret() const {
    return codePoints(std::string_view(value_).substr(0, caret_));
}

void TextInput::setPrompt(std::string p) {
    prompt_ = std::move(p);
    refresh();
}

void TextInput::focus() {
    if (focused()) return;
    focus_.focus(*this);
    refresh();
}

void TextInput::blur() {
    if (!focused()) return;
    // Given up before refresh(), which asks focused() for the box colour and the caret; the open
    // composition is dropped, not committed.
    focus_.blur(*this);
    composition_.clear();
    refresh();
}

void TextInput::commitText(const std::string& utf8) {
    // Committed text takes the place of the composition that led to it.
    composition_.clear();
    std::string typed;
    // Line breaks have no place in a single-line field.
    for (char c : utf8)
        if (c != '\n' && c != '\r') typed += c;
    if (maxChars_ > 0) {
        // Whole characters, as many as the limit leaves room for.
        int room = maxChars_ - codePoints(value_);
        std::size_t end = 0;
        // With a limit of 5 and "abc" present, room is 2: of three Korean letters of 3 bytes each,
        // end stops at 6 and two go in.
        for (int n = 0; end < typed.size() && n < room; ++n) end = nextBoundary(typed, end);
        typed.resize(room > 0 ? end : 0);
    }
    value_.insert(caret_, typed);
    caret_ += typed.size();
    refresh();
    if (!typed.empty()) changed();
}

void TextInput::setComposition(const std::string& utf8) {
    composition_ = utf8;
    refresh();
}

void TextInput::edit(EditKey key) {
    if (!composition_.empty()) return;  // the IME's while it composes
    // Compared at the end, so caret moves, or Backspace at the start, do not call onChange.
    const std::string before = value_;
    switch (key) {
        case EditKey::Left:
            if (caret_ > 0) caret_ = previousBoundary(value_, caret_);
            break;
        case EditKey::Right:
            if (caret_ < value_.size()) caret_ = nextBoundary(value_, caret_);
            break;
        case EditKey::Home:
            caret_ = 0;
            break;
        case EditKey::End:
            caret_ = value_.size();
            break;
        case EditKey::Backspace:
            if (caret_ > 0) {
                std::size_t from = previousBoundary(value_, caret_);
                value_.erase(from, caret_ - from);
                caret_ = from;
            }
            break;
        case EditKey::Delete:
            if (caret_ < value_.size()) value_.erase(caret_, nextBoundary(value_, caret_) - caret_);
            break;
    }
    refresh();
    if (value_ != before) changed();
}

void TextInput::changed() {
    if (onChange_) onChange_(value_);
}

void TextInput::enter() {
    if (onEnter_) onEnter_(value_);
}

// Rebuilds the field's text, colours, underline and caret from the current state; it changes no
// text itself and can be called at any time.
void TextInput::refresh() {
    bool showPrompt = value_.empty() && composition_.empty() && !prompt_.empty();
    field_->setColor(showPrompt ? 0x9A9A9A : 0x000000);
    const std::string head = value_.substr(0, caret_);
    field_->setText(showPrompt ? prompt_ : head + composition_ + value_.substr(caret_));
    box_->setColor(focused() ? 0xFFFFF0 : 0xFFFFFF);
    TextStyle style;
    style.size = field_->fontSize();
    TextRenderer& text = text_;
    // Both widths are measured from the start of the line. If the text before the caret is 20 wide
    // and 35 with the composition, the underline is 15 long at 20 and the caret stands at 35, each
    // shifted by the field's own x.
    const float left = text.lineWidth(head, style);
    const float composed = composition_.empty() ? left : text.lineWidth(head + composition_, style);
    const float middle = box_->localBounds().height / 2;
    underline_->setVisible(!composition_.empty());
    underline_->setSize(composed - left, 2);
    underline_->setPosition(field_->x() + left, middle + style.size * 0.6f);
    // The caret stands after the composition, where the next character will go.
    caretBar_->setVisible(focused());
    // Over the prompt the caret stands at the left edge, where typing will begin.
    caretBar_->setPosition(field_->x() + (showPrompt ? 0 : composed),
                           middle - caretBar_->height() / 2);
}

}  // namespace rt

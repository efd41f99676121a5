#include "runtime/ui/TextInput.h"

#include "runtime/app/Application.h"
#include "runtime/app/Backend.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/text/TextRenderer.h"

namespace rt {

namespace {
TextInput* focusedOne = nullptr;

// Number of code points in UTF-8 text.
int codePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

TextInput::TextInput(float width, float height, float fontSize) {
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
    on<TouchEvent>(TouchEvent::TAP, [this](TouchEvent&) { focus(); });
}

TextInput::~TextInput() {
    if (focusedOne == this) blur();
}

TextInput* TextInput::focusedInput() {
    return focusedOne;
}

bool TextInput::focused() const {
    return focusedOne == this;
}

void TextInput::setValue(std::string v) {
    value_ = std::move(v);
    composition_.clear();
    refresh();
}

void TextInput::setPrompt(std::string p) {
    prompt_ = std::move(p);
    refresh();
}

void TextInput::focus() {
    if (focusedOne == this) return;
    if (focusedOne) focusedOne->blur();
    focusedOne = this;
    if (Application* app = Application::current()) app->backend().startTextInput(boundsIn(nullptr));
    refresh();
}

void TextInput::blur() {
    if (focusedOne != this) return;
    focusedOne = nullptr;
    composition_.clear();
    if (Application* app = Application::current()) app->backend().stopTextInput();
    refresh();
}

void TextInput::commitText(const std::string& utf8) {
    composition_.clear();
    std::string next = value_;
    // Line breaks have no place in a single-line field.
    for (char c : utf8)
        if (c != '\n' && c != '\r') next += c;
    if (maxChars_ > 0 && codePoints(next) > maxChars_) {
        // Keep whole characters up to the limit.
        std::string cut;
        int n = 0;
        for (std::size_t i = 0; i < next.size(); ++i) {
            if ((static_cast<unsigned char>(next[i]) & 0xC0) != 0x80 && ++n > maxChars_) break;
            cut += next[i];
        }
        next = cut;
    }
    bool changed = next != value_;
    value_ = next;
    refresh();
    if (changed && onChange_) onChange_(value_);
}

void TextInput::setComposition(const std::string& utf8) {
    composition_ = utf8;
    refresh();
}

void TextInput::backspace() {
    if (!composition_.empty() || value_.empty()) return;
    std::size_t i = value_.size();
    while (i > 0 && (static_cast<unsigned char>(value_[i - 1]) & 0xC0) == 0x80) --i;
    value_.erase(i > 0 ? i - 1 : 0);
    refresh();
    if (onChange_) onChange_(value_);
}

void TextInput::enter() {
    if (onEnter_) onEnter_(value_);
}

void TextInput::refresh() {
    bool showPrompt = value_.empty() && composition_.empty() && !prompt_.empty();
    field_->setColor(showPrompt ? 0x9A9A9A : 0x000000);
    std::string shown = showPrompt ? prompt_ : value_ + composition_;
    if (focused() && !showPrompt) shown += composition_.empty() ? "|" : "";
    field_->setText(shown);
    box_->setColor(focused() ? 0xFFFFF0 : 0xFFFFFF);
    underline_->setVisible(!composition_.empty());
    if (!composition_.empty()) {
        TextStyle style;
        style.size = field_->fontSize();
        TextRenderer& text = TextRenderer::shared();
        float left = text.lineWidth(value_, style);
        underline_->setSize(text.lineWidth(value_ + composition_, style) - left, 2);
        Rect box = box_->localBounds();
        underline_->setPosition(field_->x() + left, box.height / 2 + style.size * 0.6f);
    }
}

}  // namespace rt

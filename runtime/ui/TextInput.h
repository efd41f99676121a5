#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {

class Quad;
class Runtime;
class TextField;
class TextFocus;
class TextRenderer;

// A single-line text box drawn by the runtime, with IME composition (Korean): while focused it
// receives typed text and the uncommitted composition, shown underlined at the caret. The caret
// moves by characters (code points); while a composition is open, editing keys belong to the IME.
class TextInput : public Sprite {
  public:
    // The editing keys.
    enum class EditKey { Left, Right, Home, End, Backspace, Delete };
    // The editing key of a key name as SDL spells it ("Left", "Backspace", ...), if it is one.
    static std::optional<EditKey> editKeyNamed(const std::string& name);

    // A box of width x height with text in fontSize, taking the keyboard from runtime's focus.
    TextInput(Runtime& runtime, float width, float height, float fontSize = 20);
    ~TextInput() override;

    // The committed text (UTF-8).
    const std::string& value() const { return value_; }
    // Replaces the text; the caret goes to its end.
    void setValue(std::string v);
    // The caret, in characters from the start.
    int caret() const;
    // Maximum number of characters (code points; 0 = unlimited).
    void setMaxChars(int n) { maxChars_ = n; }
    // Text shown in grey while empty.
    void setPrompt(std::string p);
    // Called after every change of the committed text, and on Enter.
    void setOnChange(std::function<void(const std::string&)> fn) { onChange_ = std::move(fn); }
    void setOnEnter(std::function<void(const std::string&)> fn) { onEnter_ = std::move(fn); }
    // Takes or gives up keyboard focus (starts / stops the platform's text input).
    void focus();
    void blur();
    bool focused() const;
    // Input from the platform: committed text (inserted at the caret, as much as the limit
    // lets in), the composition in progress, editing keys, Enter.
    void commitText(const std::string& utf8);
    void setComposition(const std::string& utf8);
    void edit(EditKey key);
    void enter();

    const char* typeName() const override { return "TextInput"; }
    std::optional<std::string> text() const override { return value_; }

  private:
    void refresh();
    TextFocus& focus_;
    TextRenderer& text_;
    void changed();
    Quad* box_;
    TextField* field_;
    Quad* underline_;  // marks the composition in progress
    Quad* caretBar_;
    std::string value_, composition_, prompt_;
    std::size_t caret_ = 0;  // a byte offset on a character boundary
    int maxChars_ = 0;
    std::function<void(const std::string&)> onChange_, onEnter_;
};

}  // namespace rt

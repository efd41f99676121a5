#pragma once

namespace rt {

class Backend;
class TextInput;

// Which text input has the keyboard: at most one at a time. Focusing starts the platform's text
// input for the field, and the backend and the headless runner send typed text to focused().
class TextFocus {
  public:
    explicit TextFocus(Backend& platform) : platform_(platform) {}

    // The focused input, or null.
    TextInput* focused() const { return focused_; }
    // Gives the keyboard to input (the previous one loses it).
    void focus(TextInput& input);
    // Takes the keyboard from input, if it has it.
    void blur(TextInput& input);

  private:
    Backend& platform_;
    TextInput* focused_ = nullptr;
};

}  // namespace rt

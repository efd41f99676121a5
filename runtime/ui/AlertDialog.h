#pragma once

#include <functional>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {

class Stage;

// A modal two-button dialog drawn by the runtime on the stage overlay (so it works headless and
// on every backend). The buttons are named "alertButton0" and "alertButton1" for scripts.
class AlertDialog : public Sprite {
  public:
    // Shows a dialog on stage's overlay (dismissing the one showing); onChoice gets 0 for the
    // first button, 1 for the second. The back key chooses the second button (or the first when
    // there is only one). Stage::dialog() is the one showing.
    static AlertDialog* show(Stage& stage, const std::string& title, const std::string& message,
                             const std::string& button0, const std::string& button1,
                             std::function<void(int)> onChoice);

    // Use show().
    AlertDialog(Stage& stage, const std::string& title, const std::string& message,
                const std::string& button0, const std::string& button1,
                std::function<void(int)> onChoice);
    ~AlertDialog() override;
    // Closes the dialog as if button index were pressed.
    void choose(int index);
    // The back key's answer: the second button, or the only one, unless set otherwise.
    void cancel() { choose(backChoice_ >= -1 ? backChoice_ : buttons_ > 1 ? 1 : 0); }
    // What the back key answers: a button index, or -1 to dismiss without an answer (for a
    // dialog whose second button is not the one that declines).
    void setBackChoice(int index) { backChoice_ = index; }

    const char* typeName() const override { return "AlertDialog"; }

  private:
    Sprite* addButton(int index, const std::string& label, float x, float y, float w);
    Stage& stage_;
    std::function<void(int)> onChoice_;
    int buttons_;
    int backChoice_ = -2;  // -2: the default answer
};

}  // namespace rt

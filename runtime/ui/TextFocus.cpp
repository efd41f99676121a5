/*
 * Moves the platform's text input between fields; the old field's blur() comes back through blur()
 * here and stops it before it starts for the new one.
 */
#include "runtime/ui/TextFocus.h"

#include "runtime/app/Backend.h"
#include "runtime/ui/TextInput.h"

namespace rt {

void TextFocus::focus(TextInput& input) {
    if (focused_ == &input) return;
    if (focused_) focused_->blur();
    focused_ = &input;
    platform_.startTextInput(input.boundsIn(nullptr));
}

void TextFocus::blur(TextInput& input) {
    if (focused_ != &input) return;
    focused_ = nullptr;
    platform_.stopTextInput();
}

}  // namespace rt

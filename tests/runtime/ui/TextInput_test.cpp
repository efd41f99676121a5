#include "runtime/ui/TextInput.h"

#include <gtest/gtest.h>

namespace {

using namespace rt;

TEST(TextInput, KoreanCompositionCommitAndBackspace) {
    TextInput input(200, 40);
    std::vector<std::string> changes;
    input.setOnChange([&](const std::string& v) { changes.push_back(v); });
    input.focus();
    EXPECT_EQ(TextInput::focusedInput(), &input);
    input.setComposition("ㅎ");
    input.setComposition("하");
    EXPECT_EQ(input.value(), "");  // nothing committed while composing
    input.backspace();             // belongs to the IME while a composition is open
    input.commitText("한");
    input.commitText("글\n");
    EXPECT_EQ(input.value(), "한글");
    input.backspace();  // removes one whole character, not one byte
    EXPECT_EQ(input.value(), "한");
    EXPECT_EQ(changes, (std::vector<std::string>{"한", "한글", "한"}));
    input.blur();
    EXPECT_EQ(TextInput::focusedInput(), nullptr);
}

TEST(TextInput, DestroyedWhileFocusedReleasesTheFocus) {
    auto input = std::make_unique<TextInput>(200, 40);
    input->focus();
    input.reset();
    EXPECT_EQ(TextInput::focusedInput(), nullptr);
}

}  // namespace

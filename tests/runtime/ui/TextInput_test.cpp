#include "runtime/ui/TextInput.h"

#include <gtest/gtest.h>

#include "runtime/app/Application.h"
#include "runtime/backend/null/NullBackend.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/display/Quad.h"

namespace {

using namespace rt;
using Key = TextInput::EditKey;

// Inputs of an application with real fonts, so that the caret has somewhere to go.
class TextInputTest : public ::testing::Test {
  protected:
    static AppConfig headless() {
        AppConfig config;
        config.headless = true;
        return config;
    }
    Application app{std::make_unique<SdlBackend>(headless()), headless()};
    Runtime& runtime = app.runtime();
};

TEST(TextInput, KoreanCompositionCommitAndBackspace) {
    auto platform = std::make_unique<NullBackend>();
    NullBackend& keyboard = *platform;
    Application app(std::move(platform));
    TextInput input(app.runtime(), 200, 40);
    input.setPosition(20, 30);
    std::vector<std::string> changes;
    input.setOnChange([&](const std::string& v) { changes.push_back(v); });
    input.focus();
    EXPECT_EQ(app.runtime().textFocus().focused(), &input);
    ASSERT_TRUE(keyboard.textInputArea());  // the platform's keyboard was asked for, there
    EXPECT_EQ(keyboard.textInputArea()->x, 20);
    EXPECT_EQ(keyboard.textInputArea()->y, 30);
    input.setComposition("ㅎ");
    input.setComposition("하");
    EXPECT_EQ(input.value(), "");  // nothing committed while composing
    input.edit(Key::Backspace);    // belongs to the IME while a composition is open
    input.commitText("한");
    input.commitText("글\n");
    EXPECT_EQ(input.value(), "한글");
    input.edit(Key::Backspace);  // removes one whole character, not one byte
    EXPECT_EQ(input.value(), "한");
    input.edit(Key::Backspace);
    input.edit(Key::Backspace);  // nothing left: no change reported
    EXPECT_EQ(changes, (std::vector<std::string>{"한", "한글", "한", ""}));
    input.blur();
    EXPECT_EQ(app.runtime().textFocus().focused(), nullptr);
    EXPECT_FALSE(keyboard.textInputArea());
}

// Each case starts from a value with the caret at its end, applies keys (or text, for a step
// that is not a key) and ends with a value and a caret counted in characters.
TEST_F(TextInputTest, EditingAtTheCaretByCharacters) {
    struct Step {
        std::optional<Key> key;
        std::string text;  // committed when key is empty
    };
    struct Case {
        const char* name;
        std::string start;
        int maxChars;
        std::vector<Step> steps;
        std::string value;
        int caret;
    } cases[] = {
        {"left then insert", "한글", 0, {{Key::Left, ""}, {{}, "x"}}, "한x글", 2},
        {"home then insert", "abc", 0, {{Key::Home, ""}, {{}, "가"}}, "가abc", 1},
        {"left stops at the start", "가", 0, {{Key::Left, ""}, {Key::Left, ""}}, "가", 0},
        {"right stops at the end",
         "가",
         0,
         {{Key::Home, ""}, {Key::Right, ""}, {Key::Right, ""}},
         "가",
         1},
        {"delete takes the next character",
         "가나다",
         0,
         {{Key::Home, ""}, {Key::Right, ""}, {Key::Delete, ""}},
         "가다",
         1},
        {"delete at the end does nothing", "ab", 0, {{Key::Delete, ""}}, "ab", 2},
        {"backspace in the middle",
         "가나다",
         0,
         {{Key::Left, ""}, {Key::Backspace, ""}},
         "가다",
         1},
        {"backspace at the start does nothing",
         "ab",
         0,
         {{Key::Home, ""}, {Key::Backspace, ""}},
         "ab",
         0},
        {"end after home", "a한b", 0, {{Key::Home, ""}, {Key::End, ""}, {{}, "!"}}, "a한b!", 4},
        {"an emoji is one character", "a😀", 0, {{Key::Left, ""}, {Key::Delete, ""}}, "a", 1},
        {"the limit lets in what fits", "가나", 4, {{Key::Home, ""}, {{}, "abc"}}, "ab가나", 2},
        {"at the limit nothing more", "가나", 2, {{Key::Home, ""}, {{}, "x"}}, "가나", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextInput input(runtime, 200, 40);
        input.setMaxChars(c.maxChars);
        input.setValue(c.start);
        input.focus();
        for (const Step& s : c.steps) {
            if (s.key)
                input.edit(*s.key);
            else
                input.commitText(s.text);
        }
        EXPECT_EQ(input.value(), c.value);
        EXPECT_EQ(input.caret(), c.caret);
    }
}

TEST_F(TextInputTest, KeysBelongToTheImeWhileItComposesAndTheCaretIsDrawn) {
    TextInput input(runtime, 300, 40);
    input.setValue("가다");
    input.focus();
    input.edit(Key::Left);
    auto* caret = dynamic_cast<Quad*>(input.getChildByName("TextInputCaret"));
    ASSERT_TRUE(caret);
    EXPECT_TRUE(caret->visible());
    const float afterFirst = caret->x();
    input.edit(Key::Home);
    EXPECT_LT(caret->x(), afterFirst);  // the caret moved left with the key
    input.edit(Key::End);
    input.edit(Key::Left);
    input.setComposition("나");
    input.edit(Key::Left);  // the IME's: neither the caret nor the text moves
    input.edit(Key::Delete);
    EXPECT_GT(caret->x(), afterFirst);  // after the composition
    input.commitText("나");
    EXPECT_EQ(input.value(), "가나다");
    EXPECT_EQ(input.caret(), 2);
    input.blur();
    EXPECT_FALSE(caret->visible());
}

TEST(TextInput, EditKeysAreKnownBySdlsNames) {
    EXPECT_EQ(TextInput::editKeyNamed("Backspace"), Key::Backspace);
    EXPECT_EQ(TextInput::editKeyNamed("Delete"), Key::Delete);
    EXPECT_EQ(TextInput::editKeyNamed("Home"), Key::Home);
    EXPECT_EQ(TextInput::editKeyNamed("Return"), std::nullopt);
}

TEST_F(TextInputTest, DestroyedWhileFocusedReleasesTheFocus) {
    auto input = std::make_unique<TextInput>(runtime, 200, 40);
    input->focus();
    input.reset();
    EXPECT_EQ(runtime.textFocus().focused(), nullptr);
}

}  // namespace

#include "runtime/system/Clipboard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/app/AppConfig.h"
#include "runtime/backend/null/NullBackend.h"
#include "runtime/backend/sdl/SdlBackend.h"

namespace {

using namespace rt;

TEST(Clipboard, WithoutASystemClipboardTheTextIsKeptInMemory) {
    NullBackend platform;
    Clipboard board(platform);
    EXPECT_TRUE(board.setText("초대합니다 https://example.test/i?c=1&d=2"));
    EXPECT_EQ(board.text(), "초대합니다 https://example.test/i?c=1&d=2");
    EXPECT_TRUE(board.setText(""));
    EXPECT_EQ(board.text(), "");
}

// With a window the text goes through the desktop's clipboard (here the dummy video driver's).
TEST(Clipboard, WithAWindowTheSystemClipboardIsUsed) {
    std::unique_ptr<SdlBackend> window;
    try {
        window = std::make_unique<SdlBackend>(AppConfig{});
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << e.what();
    }
    Clipboard board(*window);
    board.setText("한글 text");
    EXPECT_EQ(board.text(), "한글 text");
    EXPECT_EQ(window->clipboardText(), "한글 text");

    // A headless SDL run has no desktop: the clipboard stays in memory.
    AppConfig headless;
    headless.headless = true;
    SdlBackend surface(headless);
    Clipboard kept(surface);
    kept.setText("kept");
    EXPECT_EQ(kept.text(), "kept");
    EXPECT_EQ(window->clipboardText(), "한글 text");
}

}  // namespace

#include "runtime/system/Clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace rt;

TEST(Clipboard, HeadlessKeepsTheTextInMemory) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    Clipboard& board = Clipboard::shared();
    EXPECT_TRUE(board.setText("초대합니다 https://example.test/i?c=1&d=2"));
    EXPECT_EQ(board.text(), "초대합니다 https://example.test/i?c=1&d=2");
    EXPECT_TRUE(board.setText(""));
    EXPECT_EQ(board.text(), "");
}

// With video running the text goes through the desktop's clipboard (here the offscreen
// driver's, when it has one).
TEST(Clipboard, WithVideoTheSystemClipboardIsUsed) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    Clipboard& board = Clipboard::shared();
    board.setText("한글 text");
    EXPECT_EQ(board.text(), "한글 text");
    char* raw = SDL_GetClipboardText();
    EXPECT_STREQ(raw, "한글 text");
    SDL_free(raw);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

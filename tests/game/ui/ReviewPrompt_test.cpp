#include "game/ui/ReviewPrompt.h"

#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/net/ConnectMgr.h"
#include "runtime/ui/AlertDialog.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka {
namespace {

class ReviewPromptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _runtime.runtime().random().seed(3);
        ConnectMgr::getInstance().reset();
    }
    void TearDown() override {
        if (rt::AlertDialog* dialog = dialogShown()) dialog->choose(-1);
        ConnectMgr::getInstance().reset();
        Main::LANG = "en";
    }
    // How often the prompt opens in 200 results, each prompt answered with the button.
    rt::AlertDialog* dialogShown() { return _runtime.app().stage().dialog(); }
    rt::Storage& storage() { return _runtime.runtime().storage(); }
    int opened(int level, int answer) {
        int count = 0;
        for (int i = 0; i < 200; ++i) {
            if (!ReviewPrompt::offer(level)) continue;
            ++count;
            dialogShown()->choose(answer);
        }
        return count;
    }

    test::GameRuntime _runtime;
};

TEST_F(ReviewPromptTest, ComesNowAndThenFromLevelThreeUntilThePlayerRates) {
    EXPECT_EQ(opened(2, 0), 0);
    // "NO" (the first English button) changes nothing: the prompt comes again.
    const int asked = opened(3, 0);
    EXPECT_GT(asked, 5);
    EXPECT_LT(asked, 50);
    EXPECT_FALSE(storage().exists(ReviewPrompt::MARKER_FILE));
    EXPECT_EQ(ConnectMgr::getInstance().lastLink(), "");

    // "YES" writes the marker and opens the store page; then it never comes again.
    EXPECT_EQ(opened(3, 1), 1);
    EXPECT_EQ(storage().readInt(ReviewPrompt::MARKER_FILE), 1);
    EXPECT_EQ(ConnectMgr::getInstance().lastLink(), "market://details?id=com.zad.tolka");
    EXPECT_EQ(opened(5, 1), 0);
}

TEST_F(ReviewPromptTest, TheKoreanPromptPutsRatingFirst) {
    Main::LANG = "ko";
    ReviewPrompt::open();
    ASSERT_TRUE(dialogShown());
    dialogShown()->choose(1);  // "아니오"
    EXPECT_FALSE(storage().exists(ReviewPrompt::MARKER_FILE));
    ReviewPrompt::open();
    dialogShown()->choose(0);  // "네"
    EXPECT_TRUE(storage().exists(ReviewPrompt::MARKER_FILE));
}

}  // namespace
}  // namespace tolka

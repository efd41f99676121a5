#include "game/ui/ReviewPrompt.h"

#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/net/ConnectMgr.h"
#include "runtime/app/Application.h"
#include "runtime/storage/Storage.h"
#include "runtime/system/Random.h"
#include "runtime/ui/AlertDialog.h"
#include "tests/game/support/TempDir.h"

namespace tolka {
namespace {

class ReviewPromptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = test::tempDir("review");
        rt::Storage::shared().setDirectory(_dir);
        rt::Random::shared().seed(3);
        ConnectMgr::getInstance().reset();
    }
    void TearDown() override {
        if (rt::AlertDialog* dialog = rt::AlertDialog::current()) dialog->choose(-1);
        ConnectMgr::getInstance().reset();
        Main::LANG = "en";
        std::filesystem::remove_all(_dir);
    }
    // How often the prompt opens in 200 results, each prompt answered with the button.
    static int opened(int level, int answer) {
        int count = 0;
        for (int i = 0; i < 200; ++i) {
            if (!ReviewPrompt::offer(level)) continue;
            ++count;
            rt::AlertDialog::current()->choose(answer);
        }
        return count;
    }

    rt::Application _app{[] {
        rt::AppConfig config;
        config.headless = true;
        return config;
    }()};
    std::filesystem::path _dir;
};

TEST_F(ReviewPromptTest, ComesNowAndThenFromLevelThreeUntilThePlayerRates) {
    EXPECT_EQ(opened(2, 0), 0);
    // "NO" (the first English button) changes nothing: the prompt comes again.
    const int asked = opened(3, 0);
    EXPECT_GT(asked, 5);
    EXPECT_LT(asked, 50);
    EXPECT_FALSE(rt::Storage::shared().exists(ReviewPrompt::MARKER_FILE));
    EXPECT_EQ(ConnectMgr::getInstance().lastLink(), "");

    // "YES" writes the marker and opens the store page; then it never comes again.
    EXPECT_EQ(opened(3, 1), 1);
    EXPECT_EQ(rt::Storage::shared().readInt(ReviewPrompt::MARKER_FILE), 1);
    EXPECT_EQ(ConnectMgr::getInstance().lastLink(), "market://details?id=com.zad.tolka");
    EXPECT_EQ(opened(5, 1), 0);
}

TEST_F(ReviewPromptTest, TheKoreanPromptPutsRatingFirst) {
    Main::LANG = "ko";
    ReviewPrompt::open();
    ASSERT_TRUE(rt::AlertDialog::current());
    rt::AlertDialog::current()->choose(1);  // "아니오"
    EXPECT_FALSE(rt::Storage::shared().exists(ReviewPrompt::MARKER_FILE));
    ReviewPrompt::open();
    rt::AlertDialog::current()->choose(0);  // "네"
    EXPECT_TRUE(rt::Storage::shared().exists(ReviewPrompt::MARKER_FILE));
}

}  // namespace
}  // namespace tolka

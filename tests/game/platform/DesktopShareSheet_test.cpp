/*
 * Checks that sharing on the desktop copies the invitation to the clipboard, writes it to a file
 * in storage and confirms it in a dialog. It runs once in Korean and once in English on the same
 * application.
 */
#include "game/platform/DesktopShareSheet.h"

#include <gtest/gtest.h>

#include "runtime/app/Application.h"
#include "runtime/app/HeadlessRunner.h"
#include "runtime/backend/null/NullBackend.h"
#include "runtime/ui/AlertDialog.h"
#include "tests/game/support/TempDir.h"

namespace tolka {
namespace {

TEST(DesktopShareSheetTest, CopiesTheInvitationAndSaysSoInTheGamesLanguage) {
    rt::Application app(std::make_unique<rt::NullBackend>());
    rt::Runtime& runtime = app.runtime();
    const auto dir = test::tempDir("share");
    std::filesystem::create_directories(dir);
    // Storage must point at the temporary directory before share writes its file there.
    runtime.storage().setDirectory(dir);
    struct Case {
        bool korean;
        const char* confirmation;
        const char* button;
    } cases[] = {{true, "초대 메시지를 클립보드에 복사했어요.", "확인"},
                 {false, "The invitation was copied to the clipboard", "OK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.korean);
        // Both rounds share the same text, so without clearing it the second could pass on what
        // the first left behind.
        runtime.clipboard().setText("");
        DesktopShareSheet::share(app.stage(), "Invite", "Play Tolka",
                                 "같이 해요! https://example.test/i?c=7", c.korean);
        EXPECT_EQ(runtime.clipboard().text(), "같이 해요! https://example.test/i?c=7");
        // The file holds subject and text, one per line, but not the title "Invite". The exact
        // match in the second round also shows that the file is replaced, not appended to.
        EXPECT_EQ(runtime.storage().readBytes(DesktopShareSheet::SHARED_FILE),
                  "Play Tolka\n같이 해요! https://example.test/i?c=7\n");
        ASSERT_TRUE(app.stage().dialog());
        const std::string shown = rt::HeadlessRunner::dumpNode(*app.stage().dialog()).dump();
        EXPECT_NE(shown.find(c.confirmation), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.button), std::string::npos);
        EXPECT_NE(shown.find("https://example.test/i?c=7"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tolka

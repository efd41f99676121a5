#include "game/platform/DesktopContactExtension.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/extensions/ContactMgr.h"
#include "runtime/native/ExtensionContext.h"
#include "runtime/native/ExtensionRegistry.h"
#include "tests/game/support/GameRuntime.h"
#include "tests/game/support/TempDir.h"

namespace tolka {
namespace {

class DesktopContactExtensionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = test::tempDir("contacts");
        std::filesystem::create_directories(_dir);
        // Install must come before create, which looks the extension up by its ID. The screen
        // height and the share action are passed in as callbacks, so the test can fix the first at
        // 400 and record the second.
        DesktopContactExtension::install(
            _runtime.runtime().extensions(), _dir, [] { return 400; },
            [this](const std::string& t, const std::string& s, const std::string& c) {
                shared = t + "|" + s + "|" + c;
            });
        _context =
            rt::ExtensionContext::create(_runtime.runtime().extensions(), ContactMgr::EXTENSION_ID);
        ASSERT_TRUE(_context);
    }
    void TearDown() override {
        _context.reset();
        std::filesystem::remove_all(_dir);
    }
    void writeContacts(const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it back.
        std::ofstream(_dir / DesktopContactExtension::CONTACTS_FILE) << text;
    }
    // Members are destroyed in reverse order, so the runtime, declared first, outlives the context
    // made from it.
    test::GameRuntime _runtime;
    std::filesystem::path _dir;
    std::unique_ptr<rt::ExtensionContext> _context;
    std::string shared;
};

TEST_F(DesktopContactExtensionTest, ReadsContactsAndTheOwnNumberFromTheFile) {
    // A tab separates name and phones, and @me marks the own number. The comment, the blank line
    // and the line without a tab are skipped, which leaves two contacts; the \r of a Windows line
    // ending must not end up in the phone number.
    writeContacts(
        "# friends\n"
        "@me\t010-1234-5678\n"
        "Kim Minji\t010-2222-3333\r\n"
        "no tab here\n"
        "\n"
        "Park\t+82 10 4444 5555, 02-123-4567\n");
    const nlohmann::json contacts = _context->call("getContactsSimple");
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0]["compositename"], "Kim Minji");
    EXPECT_EQ(contacts[0]["phones"], "010-2222-3333");
    // Several numbers for one contact stay together in one string, commas included.
    EXPECT_EQ(contacts[1]["phones"], "+82 10 4444 5555, 02-123-4567");
    EXPECT_EQ(_context->call("getMyPhoneNumber"), "010-1234-5678");
}

TEST_F(DesktopContactExtensionTest, MissingFileMeansNoContactsAndNoNumber) {
    EXPECT_TRUE(_context->call("getContactsSimple").empty());
    EXPECT_EQ(_context->call("getMyPhoneNumber"), "");
}

TEST_F(DesktopContactExtensionTest, ScreenHeightShareAndUnknownNames) {
    EXPECT_EQ(_context->call("GetDp"), 400);
    // The array elements become the share callback's three arguments, in order.
    _context->call("ShareTxt", nlohmann::json::array({"Invite", "Play Tolka", "Join me!"}));
    EXPECT_EQ(shared, "Invite|Play Tolka|Join me!");
    // An unknown function name answers null instead of throwing.
    EXPECT_TRUE(_context->call("Vibrate").is_null());
}

TEST_F(DesktopContactExtensionTest, ContactMgrCallsTheRegisteredExtension) {
    // The file is written after the extension was installed, so this also relies on its being read
    // no earlier than the calls below.
    writeContacts("@me\t01099998888\nLee\t010-1111-2222\n");
    ContactMgr& contacts = ContactMgr::getInstance();
    ASSERT_TRUE(contacts.hasContext());
    EXPECT_EQ(contacts.getDp(), 400);
    EXPECT_EQ(contacts.getMyPhoneNumber(), "01099998888");
    const auto list = contacts.getContactsSimple();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].compositename, "Lee");
}

TEST(ContactMgrTest, CallsWithoutAnExtensionAnswerEmpty) {
    test::GameRuntime runtime;  // registers no extension
    ContactMgr& contacts = ContactMgr::getInstance();
    EXPECT_FALSE(contacts.hasContext());
    EXPECT_TRUE(contacts.getContactsSimple().empty());
    EXPECT_EQ(contacts.getMyPhoneNumber(), "");
    // Without a context, the numeric call answers 0 and the others an empty list or string.
    EXPECT_EQ(contacts.getDp(), 0);
    EXPECT_EQ(contacts.shareTxt("a", "b", "c"), "");
}

}  // namespace
}  // namespace tolka

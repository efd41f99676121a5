/*
 * Follows the friend list from raw contacts to confirmed players. A tab-separated contacts file is
 * written first, init reads it through the installed desktop extension, and setRealFriend then
 * narrows the list to the numbers the server knows. Numbers are compared in a normalised form of
 * at most ten digits. The player's own entry stays at the front, and the name, number, stage and
 * picture lists share their indices.
 */
#include "game/manager/FriendMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/platform/DesktopContactExtension.h"
#include "runtime/native/ExtensionRegistry.h"
#include "tests/game/support/GameRuntime.h"
#include "tests/game/support/TempDir.h"

namespace tolka {
namespace {

// The friend list built from the desktop stand-in's contacts file.
class FriendMgrTest : public ::testing::Test {
  protected:
    test::GameRuntime _runtime;
    void SetUp() override {
        _dir = test::tempDir("friends");
        std::filesystem::create_directories(_dir);
        // The extension has to be in place before a test calls init, which gets the contacts
        // through it.
        DesktopContactExtension::install(
            _runtime.runtime().extensions(), _dir, [] { return 800; },
            [](const std::string&, const std::string&, const std::string&) {});
        FriendMgr::getInstance().reset();
        // init puts this nick at the front of the names, so it is set beforehand.
        FriendMgr::getInstance().setMyNick("me");
    }
    void TearDown() override {
        FriendMgr::getInstance().reset();
        std::filesystem::remove_all(_dir);
    }
    void contacts(const std::string& lines) {
        std::ofstream(_dir / DesktopContactExtension::CONTACTS_FILE) << lines;
    }

    std::filesystem::path _dir;
};

TEST_F(FriendMgrTest, NumbersKeepTheirLastTenDigits) {
    // The digits are 821012345678, and the last ten drop the country code 82. The local form
    // 01012345678 loses its leading 0 the same way, so both spellings match.
    EXPECT_EQ(FriendMgr::normalise("+82 10-1234-5678"), "1012345678");
    EXPECT_EQ(FriendMgr::normalise("010-1234-5678"), "1012345678");
    EXPECT_EQ(FriendMgr::normalise("123-456"), "123456");
    EXPECT_EQ(FriendMgr::normalise(""), "");
    // This helper only strips: the leading 0 stays and nothing is cut to ten digits.
    EXPECT_EQ(FriendMgr::removeNonDisit("(02) 555-0100 ext."), "025550100");
}

TEST_F(FriendMgrTest, ContactsBecomeFriendsOnlyWithWholeNewNumbers) {
    contacts(
        "@me\t+82 10-1234-5678\n"
        "Self again\t010-1234-5678\n"  // the player's own number: a duplicate
        "Short\t12345-6789\n"          // nine digits: ignored
        "Lee\t010 2222 3333\n"
        "Lee twice\t+821022223333\n"
        "Park\t010-4444-5555\n");
    FriendMgr& friends = FriendMgr::getInstance();
    friends.init();
    EXPECT_EQ(friends.getMyNumber(), "1012345678");
    // The first spelling of a number wins, so "Lee twice" adds nothing after "Lee".
    EXPECT_EQ(friends.getFriNumber(),
              (std::vector<std::string>{"1012345678", "1022223333", "1044445555"}));
    EXPECT_EQ(friends.getFriName(), (std::vector<std::string>{"me", "Lee", "Park"}));

    // The server names the players among them; the others go.
    friends.setRealFriend(nlohmann::json::array(
        {{{"mobile", "1044445555"}, {"mis_stage", 4}, {"user_thumb", "t.jpg"}}}));
    // The player's own entry survives although the reply does not name it, with stage 0 and no
    // picture.
    EXPECT_EQ(friends.getFriNumber(), (std::vector<std::string>{"1012345678", "1044445555"}));
    EXPECT_EQ(friends.getFriStage(), (std::vector<int>{0, 4}));
    EXPECT_EQ(friends.getFriThumb(), (std::vector<std::string>{"", "t.jpg"}));
    EXPECT_EQ(friends.getFriNameAsNumber("1044445555"), "Park");
    EXPECT_EQ(friends.getFriNameAsNumber("1022223333"), "");
    // A new nick also reaches a list that is already built.
    friends.setMyNick("renamed");
    EXPECT_EQ(friends.getFriName().front(), "renamed");
}

TEST_F(FriendMgrTest, WithoutAnOwnNumberThereIsNoFriendList) {
    contacts("Lee\t010-2222-3333\n");
    FriendMgr& friends = FriendMgr::getInstance();
    friends.init();
    EXPECT_EQ(friends.getMyNumber(), "");
    // Lee's number is whole, yet without an "@me" line nobody is added, and a later server reply
    // does not start a list either.
    EXPECT_TRUE(friends.getFriNumber().empty());
    friends.setRealFriend(nlohmann::json::array());
    EXPECT_TRUE(friends.getFriName().empty());
}

}  // namespace
}  // namespace tolka

/*
 * Checks how the player's identity is split into number and nickname, and how it survives the trip
 * through two files in the data directory. Identity::parse is tried on plain strings first; then
 * the write methods fill the files and read() has to give the same values back. Files with damaged
 * contents are written past Identity, straight through Storage, and must read as empty fields.
 */
#include "game/net/Identity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/Main.h"
#include "runtime/storage/Storage.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka {
namespace {

class IdentityTest : public ::testing::Test {
  protected:
    void SetUp() override { _dir = _runtime.dataDir(); }
    // The directory holds the files of one test only, so the next starts without an identity.
    void TearDown() override { std::filesystem::remove_all(_dir); }
    test::GameRuntime _runtime;
    std::filesystem::path _dir;
};

TEST_F(IdentityTest, TheRecordSplitsAtTheFirstBar) {
    const Identity split = Identity::parse("000123456|a|b");
    EXPECT_EQ(split.custno, "000123456");
    EXPECT_EQ(split.nick, "a|b");
    // Without a bar the whole text is the number and the nickname is empty.
    EXPECT_EQ(Identity::parse("000123456").nick, "");
}

TEST_F(IdentityTest, FilesRoundTripAndDamagedOnesCountAsAbsent) {
    EXPECT_EQ(Identity::read().custno, "");  // no file: a first start
    Identity::writeIdentity("000123456", "과일|팬");
    const std::string token(64, 'c');
    Identity::writeToken(token);
    Identity identity = Identity::read();
    EXPECT_EQ(identity.custno, "000123456");
    EXPECT_EQ(identity.nick, "과일|팬");
    EXPECT_EQ(identity.token, token);
    // The identity file keeps exactly its length-prefixed "custno|nickname".
    const auto bytes = Main::runtime().storage().readBytes(Identity::IDENTITY_FILE);
    ASSERT_TRUE(bytes);
    const std::string record = "000123456|과일|팬";
    // The prefix is two bytes, high byte first, and counts bytes rather than characters: 9 + 1 + 6
    // + 1 + 3 = 20.
    EXPECT_EQ(*bytes, (std::string{'\0', static_cast<char>(record.size())} + record));
    // Only the owner may read the token.
    const auto perms = std::filesystem::status(_dir / Identity::TOKEN_FILE).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    rt::Storage& storage = Main::runtime().storage();
    // The prefix promises 64 bytes and 5 follow. The explicit size is needed because the literal
    // starts with a NUL.
    storage.writeBytes(Identity::TOKEN_FILE, std::string("\0\x40short", 7));  // truncated
    EXPECT_EQ(Identity::read().token, "");
    storage.writeString(Identity::TOKEN_FILE, std::string(64, 'Z'));  // not what the server issues
    EXPECT_EQ(Identity::read().token, "");
    // The length is right here, as the literal's closing NUL is the fifth byte; 0xff and 0xfe
    // never occur in UTF-8.
    storage.writeBytes(Identity::IDENTITY_FILE, std::string("\0\x05\xff\xfe|x", 7));
    EXPECT_EQ(Identity::read().custno, "");
    EXPECT_EQ(Identity::read().nick, "");
}

}  // namespace
}  // namespace tolka

/*
 * Checks the byte layout, the refusals and the failure behaviour of file-backed storage. Each
 * fixture test gets a fresh temporary directory, writes through a Storage on it or on a path below
 * it, and in places reads the raw file back to compare bytes. A failed read shows as an empty
 * optional and a failed write as false. The last test leaves the files alone and changes
 * process-wide environment variables instead.
 */
#include "runtime/storage/Storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

namespace rt {
namespace {

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/tolka-storage-XXXXXX";
        directory = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string rawFile(const std::string& name) {
        std::ifstream in(directory / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path directory;
};

TEST_F(StorageTest, StringIsLengthPrefixedBigEndianUtf8) {
    Storage storage(directory);
    ASSERT_TRUE(storage.writeString("com.zad.mellune.data1", "000123456|한글"));
    // 10 ASCII bytes + two Hangul syllables of 3 bytes each = 16 = 0x0010.
    EXPECT_EQ(rawFile("com.zad.mellune.data1"), std::string("\x00\x10"
                                                            "000123456|\xED\x95\x9C\xEA\xB8\x80",
                                                            18));
    EXPECT_EQ(storage.readString("com.zad.mellune.data1"), "000123456|한글");
}

TEST_F(StorageTest, IntegersAreSignedBigEndian) {
    Storage storage(directory);
    const struct {
        std::int32_t value;
        // The bytes are two's complement, high byte first: 258 is 0x0102, so it ends in 01 02, and
        // -2 is 0xFFFFFFFE.
        const char* bytes;
    } cases[] = {{-2, "\xFF\xFF\xFF\xFE"},
                 {258, "\x00\x00\x01\x02"},
                 {INT32_MIN, "\x80\x00\x00\x00"},
                 {INT32_MAX, "\x7F\xFF\xFF\xFF"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(storage.writeInt("com.zad.review", c.value));
        // The explicit length of 4 matters: built from the pointer alone, the string for 258 would
        // stop at its first zero byte.
        EXPECT_EQ(rawFile("com.zad.review"), std::string(c.bytes, 4)) << c.value;
        EXPECT_EQ(storage.readInt("com.zad.review"), c.value);
    }
}

TEST_F(StorageTest, MissingOrTruncatedFilesReadAsNothing) {
    Storage storage(directory);
    EXPECT_FALSE(storage.exists("absent"));
    EXPECT_FALSE(storage.readString("absent"));
    EXPECT_FALSE(storage.readInt("absent"));
    // The prefix promises 5 bytes but only 3 follow, so the string must be rejected and not
    // returned cut short.
    ASSERT_TRUE(storage.writeBytes("short", std::string("\x00\x05"
                                                        "abc",
                                                        5)));
    EXPECT_FALSE(storage.readString("short"));
    // An integer takes 4 bytes; three are too few.
    ASSERT_TRUE(storage.writeBytes("three", "abc"));
    EXPECT_FALSE(storage.readInt("three"));
}

TEST_F(StorageTest, StringOverTheLengthLimitIsRefusedAndOldFileKept) {
    Storage storage(directory);
    ASSERT_TRUE(storage.writeString("name", "old"));
    // 65535 is the largest length two prefix bytes can hold. With 65536 the prefix would wrap to
    // 0, so that write has to fail before it touches the old file.
    EXPECT_TRUE(storage.writeString("limit", std::string(65535, 'a')));
    EXPECT_FALSE(storage.writeString("name", std::string(65536, 'a')));
    EXPECT_EQ(storage.readString("name"), "old");
    EXPECT_EQ(storage.readString("limit")->size(), 65535u);
}

TEST_F(StorageTest, NamesWithPathsAreRefused) {
    // The storage sits one level down, so "../escape" would land in the test's own directory,
    // where the check after the loop would find it.
    Storage storage(directory / "inner");
    for (const char* name : {"", ".", "..", "../escape", "a/b", "a\\b"}) {
        EXPECT_FALSE(storage.writeBytes(name, "x")) << name;
        EXPECT_FALSE(storage.exists(name)) << name;
        EXPECT_FALSE(storage.readBytes(name)) << name;
        EXPECT_FALSE(storage.remove(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(directory / "escape"));
    // Dots inside a name are harmless without a separator: a cache name may hold them.
    EXPECT_TRUE(storage.writeBytes("com.zad.HouseAd..banner1.png", "png"));
}

TEST_F(StorageTest, FailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    Storage storage(directory);
    ASSERT_TRUE(storage.writeString("com.zad.mellune.dataOp", "1|"));

    // A file size limit makes the write itself fail, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // The write below needs 2 + 64 = 66 bytes, far over this 8 byte limit. With SIGXFSZ ignored
    // the write returns an error; otherwise the signal would end the test process.
    tiny.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = storage.writeString("com.zad.mellune.dataOp", std::string(64, '0'));
    // The limit covers the whole process, so it is lifted before the expectations, whose output
    // may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(written);
    EXPECT_EQ(storage.readString("com.zad.mellune.dataOp"), "1|");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory))
        ++files;
    // Only the old file may remain; a second entry would be a leftover from the failed write.
    EXPECT_EQ(files, 1);
}

TEST_F(StorageTest, WriteIntoAnUnusableDirectoryFails) {
    // The unnamed stream closes at the end of this statement, so the file is on disk before it is
    // used as a parent directory. Nobody can create "sub" below a plain file, not even root.
    std::ofstream(directory / "plainfile") << "x";
    Storage storage(directory / "plainfile" / "sub");
    EXPECT_FALSE(storage.writeInt("com.zad.review", 1));
}

TEST_F(StorageTest, DirectoryIsCreatedOnFirstWriteAndRemoveDeletes) {
    Storage storage(directory / "a" / "b");
    ASSERT_TRUE(storage.writeBytes("raw", std::string("\x00\x01\x02", 3)));
    EXPECT_TRUE(storage.exists("raw"));
    EXPECT_EQ(storage.readBytes("raw"), std::string("\x00\x01\x02", 3));
    EXPECT_TRUE(storage.remove("raw"));
    EXPECT_FALSE(storage.exists("raw"));
    EXPECT_FALSE(storage.remove("raw"));
}

TEST(StorageDefaultTest, DefaultDirectoryFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may not survive the setenv that follows.
    const std::string restore = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Storage::defaultDirectory(), std::filesystem::path("/data/home/tolka"));
    unsetenv("XDG_DATA_HOME");
    // The fallback path is built from HOME, so it must have a value here; "/root" is used if the
    // environment has none.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(Storage::defaultDirectory(),
              std::filesystem::path(std::getenv("HOME")) / ".local/share/tolka");
    if (saved) setenv("XDG_DATA_HOME", restore.c_str(), 1);
}

}  // namespace
}  // namespace rt

#include "server/pictures/ProfilePictures.h"

#include <gtest/gtest.h>

#include "tests/server/support/ServerHarness.h"
#include "tests/server/support/TestStores.h"

namespace tolka::server::test {
namespace {

// Where the compressed rows of a baseline JPEG begin: after the start-of-scan header.
std::size_t scanStart(const std::string& jpeg) {
    auto marker = jpeg.find("\xFF\xDA");
    auto length = (static_cast<unsigned char>(jpeg[marker + 2]) << 8) |
                  static_cast<unsigned char>(jpeg[marker + 3]);
    return marker + 2 + length;
}

// The decoder papers over missing or corrupt rows with a warning; 11 of these 12 were taken.
TEST(ProfilePicturesTest, DamagedPicturesAreRefused) {
    ProfilePictures pictures(makeTempDir("tolka-pictures-"), 32 * 1024, 60);
    const std::string good = makeJpeg(60, 60);
    ASSERT_EQ(pictures.check(good), std::nullopt);
    const std::size_t scan = scanStart(good);
    const std::size_t data = good.size() - 2 - scan;  // the rows, without the end marker
    std::vector<std::pair<std::string, std::string>> damaged;
    for (double kept : {0.1, 0.3, 0.5, 0.7, 0.9})
        damaged.push_back({"cut at " + std::to_string(kept),
                           good.substr(0, scan + static_cast<std::size_t>(data * kept))});
    damaged.push_back({"no end marker", good.substr(0, good.size() - 2)});
    for (double at : {0.2, 0.5, 0.8}) {
        std::string bytes = good;
        bytes.replace(scan + static_cast<std::size_t>(data * at), 2, "\xFF\xD9");
        damaged.push_back({"ends early at " + std::to_string(at), bytes});
    }
    for (double at : {0.25, 0.6}) {
        std::string bytes = good;
        bytes.replace(scan + static_cast<std::size_t>(data * at), 2,
                      "\xFF\xD0");  // a stray restart
        damaged.push_back({"stray marker at " + std::to_string(at), bytes});
    }
    std::string noRows = good.substr(0, scan) + "\xFF\xD9";
    damaged.push_back({"no rows", noRows});
    for (const auto& [what, bytes] : damaged)
        EXPECT_NE(pictures.check(bytes), std::nullopt) << what;
}

}  // namespace
}  // namespace tolka::server::test

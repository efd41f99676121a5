#include "game/util/ProfilePicture.h"

#include <gtest/gtest.h>

#include "runtime/system/ImageCodec.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka {
namespace {

TEST(ProfilePictureTest, ScalesTheShortSideTo60AndKeepsTheCentreSquare) {
    struct Case {
        int width, height;
        ProfilePicture::Crop expected;
    };
    const Case cases[] = {
        {120, 90, {80, 60, 10, 0}},   // wider: cut from x 10
        {90, 120, {60, 80, 0, 10}},   // higher: cut from y 10
        {200, 200, {60, 60, 0, 0}},   // square: only scaled
        {61, 200, {60, 196, 0, 68}},  // floor(60 / 61 * 200) = 196
        {40, 30, {80, 60, 10, 0}},    // smaller pictures grow to the same square
    };
    for (const Case& c : cases) {
        const ProfilePicture::Crop crop = ProfilePicture::cropFor(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(crop.scaledWidth, c.expected.scaledWidth);
        EXPECT_EQ(crop.scaledHeight, c.expected.scaledHeight);
        EXPECT_EQ(crop.x, c.expected.x);
        EXPECT_EQ(crop.y, c.expected.y);
    }
}

TEST(ProfilePictureTest, FolderNumberIsTheSeventhToNinthCharacters) {
    struct Case {
        const char* custno;
        int folder;
    };
    const Case cases[] = {
        {"000123007", 7},  // zeros, zero, seven
        {"000123456", 456},
        {"000123000", 0},
        {"123456", 0},     // fewer than 7 characters
        {"00012300", 0},   // the three characters are not all there
        {"0001230a7", 0},  // not a number
        {"123456x89", 0},
        {"123456789", 789},
        {"0001231234", 123},  // characters after the ninth do not count
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfilePicture::folderNumber(c.custno), c.folder) << c.custno;
}

TEST(ProfilePictureTest, AddressKeepsTheNumberInItsOwnPathSegment) {
    EXPECT_EQ(ProfilePicture::address("http://h:1", "000123007"),
              "http://h:1/fileupload/android/Tolka/profile/7/000123007.profile_img");
    // A number from another player's record cannot climb out of the folder.
    EXPECT_EQ(ProfilePicture::address("http://h:1", "../../x"),
              "http://h:1/fileupload/android/Tolka/profile/0/..%2F..%2Fx.profile_img");
    test::GameRuntime runtime;  // the cache-busting number is the runtime's random
    const std::string upload = ProfilePicture::uploadAddress("http://h:1");
    EXPECT_EQ(upload.rfind("http://h:1/android/Tolka/img_upload.php?nocashe=0.", 0), 0u) << upload;
}

TEST(ProfilePictureTest, UploadIsAnOpaque60By60JpegOfTheCentre) {
    // A 120 x 90 picture: red left and right quarters, a green middle, half transparent.
    rt::Bitmap picture = rt::Bitmap::filled(120, 90, 0xFF000080);
    for (int y = 0; y < 90; ++y) {
        for (int x = 30; x < 90; ++x) {
            std::uint8_t* p = picture.at(x, y);
            p[0] = 0;
            p[1] = 255;
            p[3] = 255;
        }
    }
    const auto jpeg = ProfilePicture::encodeUpload(picture);
    ASSERT_TRUE(jpeg);
    // Baseline JPEG: SOI, and a SOF0 frame marker.
    ASSERT_GE(jpeg->size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>((*jpeg)[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>((*jpeg)[1]), 0xD8);
    EXPECT_NE(jpeg->find("\xFF\xC0"), std::string::npos);
    EXPECT_EQ(jpeg->find("\xFF\xC2"), std::string::npos);
    const auto decoded = rt::ImageCodec::decode(*jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 60);
    EXPECT_EQ(decoded->height, 60);
    // The 80-wide scaled picture is cut from x 10: the green middle (x 20..60) stays centred and
    // the half transparent red edges become opaque over white.
    const std::uint8_t* centre = decoded->at(30, 30);
    EXPECT_GT(centre[1], 200);
    EXPECT_LT(centre[0], 60);
    const std::uint8_t* edge = decoded->at(2, 30);
    EXPECT_GT(edge[0], 200);
    EXPECT_GT(edge[1], 90);  // red over white, half covered
    EXPECT_EQ(decoded->at(59, 59)[3], 255);
    EXPECT_FALSE(ProfilePicture::encodeUpload(rt::Bitmap{}));
}

}  // namespace
}  // namespace tolka

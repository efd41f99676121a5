/*
 * Checks picking a picture through an external chooser program and receiving one by drop. The
 * chooser prints a path; pick only starts it, and the decoded picture reaches the callback later,
 * from poll. Ordinary commands such as echo and false play the chooser, so no window is needed.
 * File types the codec does not read are handed to the backend given to the Gallery.
 */
#include "runtime/system/Gallery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "runtime/backend/null/NullBackend.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/system/ImageCodec.h"

namespace rt {
namespace {

class GalleryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolka-gallery-XXXXXX";
        directory = mkdtemp(pattern);
        // The unnamed stream closes at the end of the statement, so the PNG is complete before a
        // chooser names it.
        std::ofstream(directory / "pick.png", std::ios::binary)
            << *ImageCodec::encodePng(Bitmap::filled(12, 7, 0x336699FF));
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // Polls like the frame loop until the pick is delivered (or 5 s passed).
    void pumpUntilDone(Gallery& gallery) {
        // The deadline keeps a chooser that never finishes from hanging the test; the caller's own
        // checks then fail.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (gallery.picking() && std::chrono::steady_clock::now() < deadline) {
            gallery.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::filesystem::path directory;
    // Galleries are built on this backend, and as a fixture member it outlives those local to a
    // test.
    NullBackend platform;
};

TEST_F(GalleryTest, PickedPictureArrivesDecodedFromPoll) {
    Gallery gallery(platform);
    gallery.setChooser({"/bin/echo", (directory / "pick.png").string()});
    ASSERT_TRUE(gallery.available());
    std::optional<Bitmap> picked;
    int calls = 0;
    ASSERT_TRUE(gallery.pick([&](std::optional<Bitmap> picture) {
        ++calls;
        picked = std::move(picture);
    }));
    EXPECT_FALSE(gallery.pick([](std::optional<Bitmap>) {}));  // one chooser at a time
    // Even if echo has already finished, nothing is delivered until poll runs, so the callback
    // cannot interrupt the code that called pick.
    EXPECT_EQ(calls, 0);
    pumpUntilDone(gallery);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->width, 12);
    EXPECT_EQ(picked->height, 7);
    EXPECT_EQ(picked->at(3, 3)[2], 0x99);
}

TEST_F(GalleryTest, CancelAndUnreadableFilesGiveNothing) {
    // Three ways to end without a picture: a failing exit status, a path to no file, and an empty
    // line.
    const std::vector<std::vector<std::string>> choosers = {
        {"/bin/false"}, {"/bin/echo", (directory / "missing.png").string()}, {"/bin/echo", ""}};
    for (const auto& chooser : choosers) {
        Gallery gallery(platform);
        gallery.setChooser(chooser);
        bool called = false;
        // Starts out holding a bitmap, so finding it empty afterwards proves that the callback was
        // passed nothing.
        std::optional<Bitmap> picked = Bitmap{};
        ASSERT_TRUE(gallery.pick([&](std::optional<Bitmap> picture) {
            called = true;
            picked = std::move(picture);
        }));
        pumpUntilDone(gallery);
        EXPECT_TRUE(called) << chooser[0];
        EXPECT_FALSE(picked) << chooser[0];
    }
}

// A photo of a kind the runtime does not read itself is the platform's to read.
TEST_F(GalleryTest, OtherPictureKindsAreReadByThePlatform) {
    const std::string bmp = [] {
        // 54 bytes of headers, then one row: 2 pixels of 3 bytes are 6, padded to 8.
        std::string file(54 + 8, '\0');  // 2 x 1, 24 bits, rows padded to 4 bytes
        // Writes a value low byte first, as BMP headers store numbers.
        auto put = [&file](int at, int value, int bytes) {
            for (int i = 0; i < bytes; ++i) file[at + i] = char(value >> (8 * i));
        };
        file[0] = 'B', file[1] = 'M';
        // File size, offset of the pixels, size of the info header and width; the next line adds
        // height, plane count and bits per pixel.
        put(2, int(file.size()), 4), put(10, 54, 4), put(14, 40, 4), put(18, 2, 4);
        put(22, 1, 4), put(26, 1, 2), put(28, 24, 2);
        file[54 + 2] = char(255);  // red, then blue (stored blue, green, red)
        file[54 + 3] = char(255);
        return file;
    }();
    std::ofstream(directory / "photo.bmp", std::ios::binary) << bmp;
    AppConfig headless;
    headless.headless = true;
    SdlBackend desktop(headless);
    for (const Backend* reader :
         {static_cast<const Backend*>(&platform), static_cast<const Backend*>(&desktop)}) {
        Gallery gallery(*reader);
        std::optional<Bitmap> dropped;
        gallery.setDropHandler([&](std::optional<Bitmap> picture) { dropped = picture; });
        // The result is checked right after this call, so a drop has to reach its handler without
        // any poll.
        gallery.drop((directory / "photo.bmp").string());
        if (reader == &platform) {
            EXPECT_FALSE(dropped);  // a platform that reads no other kinds
            continue;
        }
        ASSERT_TRUE(dropped);
        EXPECT_EQ(dropped->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
    }
}

TEST_F(GalleryTest, NoChooserMeansNotAvailable) {
    Gallery gallery(platform);
    gallery.setChooser({});
    EXPECT_FALSE(gallery.available());
    EXPECT_FALSE(gallery.pick([](std::optional<Bitmap>) { FAIL(); }));
    gallery.setChooser({"/nonexistent/chooser"});
    // A chooser that cannot be started is reported by pick itself and its callback never runs.
    // Picking must then be false, or later picks would be refused.
    EXPECT_FALSE(gallery.pick([](std::optional<Bitmap>) { FAIL(); }));
    EXPECT_FALSE(gallery.picking());
}

}  // namespace
}  // namespace rt

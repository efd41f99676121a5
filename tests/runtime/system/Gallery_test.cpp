#include "runtime/system/Gallery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "runtime/system/ImageCodec.h"

namespace rt {
namespace {

class GalleryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolka-gallery-XXXXXX";
        directory = mkdtemp(pattern);
        std::ofstream(directory / "pick.png", std::ios::binary)
            << *ImageCodec::encodePng(Bitmap::filled(12, 7, 0x336699FF));
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // Polls like the frame loop until the pick is delivered (or 5 s passed).
    void pumpUntilDone(Gallery& gallery) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (gallery.picking() && std::chrono::steady_clock::now() < deadline) {
            gallery.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::filesystem::path directory;
};

TEST_F(GalleryTest, PickedPictureArrivesDecodedFromPoll) {
    Gallery gallery;
    gallery.setChooser({"/bin/echo", (directory / "pick.png").string()});
    ASSERT_TRUE(gallery.available());
    std::optional<Bitmap> picked;
    int calls = 0;
    ASSERT_TRUE(gallery.pick([&](std::optional<Bitmap> picture) {
        ++calls;
        picked = std::move(picture);
    }));
    EXPECT_FALSE(gallery.pick([](std::optional<Bitmap>) {}));  // one chooser at a time
    EXPECT_EQ(calls, 0);
    pumpUntilDone(gallery);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->width, 12);
    EXPECT_EQ(picked->height, 7);
    EXPECT_EQ(picked->at(3, 3)[2], 0x99);
}

TEST_F(GalleryTest, CancelAndUnreadableFilesGiveNothing) {
    const std::vector<std::vector<std::string>> choosers = {
        {"/bin/false"}, {"/bin/echo", (directory / "missing.png").string()}, {"/bin/echo", ""}};
    for (const auto& chooser : choosers) {
        Gallery gallery;
        gallery.setChooser(chooser);
        bool called = false;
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

TEST_F(GalleryTest, NoChooserMeansNotAvailable) {
    Gallery gallery;
    gallery.setChooser({});
    EXPECT_FALSE(gallery.available());
    EXPECT_FALSE(gallery.pick([](std::optional<Bitmap>) { FAIL(); }));
    gallery.setChooser({"/nonexistent/chooser"});
    EXPECT_FALSE(gallery.pick([](std::optional<Bitmap>) { FAIL(); }));
    EXPECT_FALSE(gallery.picking());
}

}  // namespace
}  // namespace rt

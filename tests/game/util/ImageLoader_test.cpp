/*
 * Loads pictures from small local servers and checks what becomes of the image they are meant for.
 * A good picture replaces the texture while the image keeps its displayed size; an error status or
 * a body that is no picture leaves the texture alone. Each test creates a loader and then polls
 * the HTTP client through waitFor until the loader reports an end.
 */
#include "game/util/ImageLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/Main.h"
#include "runtime/display/Image.h"
#include "runtime/system/ImageCodec.h"
#include "runtime/textures/TextureSource.h"
#include "tests/game/support/GameRuntime.h"
#include "tests/game/support/OneShotServer.h"

namespace tolka {
namespace {

// A 40 x 30 placeholder image on a 4 x 4 texture.
std::unique_ptr<rt::Image> placeholder() {
    // 4 x 4 pixels of 4 bytes each make the 64 bytes.
    auto source = std::make_shared<rt::TextureSource>(4, 4, std::vector<std::uint8_t>(64, 255));
    auto image = std::make_unique<rt::Image>(rt::Texture::whole(source, "placeholder"));
    image->setWidth(40);
    image->setHeight(30);
    return image;
}

// Gives up silently after 500 rounds of 5 ms, about 2.5 seconds, so callers must still check
// loaded or failed.
void waitFor(const ImageLoader& loader) {
    for (int i = 0; i < 500 && !loader.loaded() && !loader.failed(); ++i) {
        Main::runtime().http().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Loaders fetch through the runtime's HTTP client.
class ImageLoaderTest : public ::testing::Test {
  protected:
    test::GameRuntime _runtime;
};

TEST_F(ImageLoaderTest, PictureReplacesThePlaceholderAtItsSize) {
    // 16 x 8 differs from both the 4 x 4 texture and the 40 x 30 display size, so the checks below
    // can tell the three apart.
    const auto png = rt::ImageCodec::encodePng(rt::Bitmap::filled(16, 8, 0xFF0000FF));
    ASSERT_TRUE(png);
    test::OneShotServer server(200, *png);
    auto image = placeholder();
    ImageLoader loader(server.url("/fileupload/android/Tolka/profile/0/1.profile_img"),
                       image.get());
    waitFor(loader);
    ASSERT_TRUE(loader.loaded());
    EXPECT_EQ(image->texture()->source()->width(), 16);
    EXPECT_FLOAT_EQ(image->width(), 40);
    EXPECT_FLOAT_EQ(image->height(), 30);
}

TEST_F(ImageLoaderTest, FailuresLeaveThePlaceholder) {
    test::OneShotServer notFound(404, "no");
    test::OneShotServer notPicture(200, "<html>not a picture</html>");
    for (const std::string& url : {notFound.url("/a.png"), notPicture.url("/b.png")}) {
        auto image = placeholder();
        // Kept to compare the pointer itself: even a new texture with the same pixels would fail
        // the test.
        const rt::TexturePtr before = image->texture();
        ImageLoader loader(url, image.get());
        waitFor(loader);
        EXPECT_TRUE(loader.failed()) << url;
        EXPECT_EQ(image->texture(), before) << url;
        EXPECT_FLOAT_EQ(image->width(), 40);
    }
}

}  // namespace
}  // namespace tolka

#include "runtime/backend/sdl/SdlRenderDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "runtime/textures/TextureSource.h"

namespace {

using namespace rt;

// A software renderer on a surface of any size, standing in for a resized window.
class Letterbox : public ::testing::Test {
  protected:
    void open(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        device = std::make_unique<SdlRenderDevice>(renderer);
    }
    void TearDown() override {
        device.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    const std::uint8_t* out(int x, int y) const {
        return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    }
    QuadDraw solid(Rect r, std::uint32_t rgb) const {
        QuadDraw q;
        q.local = r;
        q.color = Color::fromRgb(rgb);
        return q;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(Letterbox, StageIsCentredAndScaledWithBlackBars) {
    open(960, 1000);  // scale min(2, 1.25) = 1.25: the stage is 600 x 1000 at x 180
    EXPECT_FLOAT_EQ(device->pixelScale(), 1.25f);
    device->beginFrame(Color::fromRgb(0x0000FF));
    device->draw(solid({0, 0, 8, 8}, 0xFF0000));
    device->endFrame();
    EXPECT_EQ(out(100, 500)[2], 0);    // bar
    EXPECT_EQ(out(185, 5)[0], 255);    // the quad, scaled to 10 x 10 output pixels
    EXPECT_EQ(out(191, 5)[2], 255);    // stage colour right after it
    EXPECT_EQ(out(779, 500)[2], 255);  // stage, up to x 780
    EXPECT_EQ(out(779, 500)[0], 0);
    EXPECT_EQ(out(781, 500)[2], 0);  // bar on the right
    Point p = device->outputToStage(180 + 125, 250);
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 200);
    // The frame read back is in stage points whatever the output size.
    int w = 0, h = 0;
    std::vector<std::uint8_t> px = device->readPixels(w, h);
    ASSERT_EQ(w, 480);
    ASSERT_EQ(h, 800);
    EXPECT_EQ(px[(2 * 480 + 2) * 4], 255);
    EXPECT_EQ(px[(400 * 480 + 300) * 4 + 2], 255);
}

TEST_F(Letterbox, RotatedTintedTexturesAndEmptyClips) {
    open(480, 800);
    auto src = std::make_shared<TextureSource>(2, 2, std::vector<std::uint8_t>(16, 255));
    device->beginFrame(Color::fromRgb(0x000000));
    QuadDraw q;
    q.texture = src.get();
    q.source = {0, 0, 2, 2};
    q.local = {0, 0, 40, 40};
    q.transform = Matrix::compose(100, 100, 20, 20, 1, 1, 0.785398f);  // 45 degrees
    q.color = Color::fromRgb(0x00FF00);
    device->draw(q);
    device->setClip(Rect{300, 300, 0, 0});  // nothing may be drawn, not everything
    device->draw(solid({0, 0, 480, 800}, 0xFFFFFF));
    device->setClip(std::nullopt);
    device->endFrame();
    EXPECT_EQ(out(100, 75)[1], 255);  // the diamond reaches up to 100 - 28
    EXPECT_EQ(out(100, 75)[0], 0);    // tinted green
    EXPECT_EQ(out(80, 80)[1], 0);     // a corner of the unrotated square stays empty
    EXPECT_EQ(out(400, 700)[0], 0);   // the clipped fill did not happen
    EXPECT_EQ(device->lastFrameStats().quads, 2);
}

TEST_F(Letterbox, ChangedPixelsAreUploadedAgain) {
    open(480, 800);
    auto src = std::make_shared<TextureSource>(1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
    QuadDraw q;
    q.texture = src.get();
    q.source = {0, 0, 1, 1};
    q.local = {0, 0, 10, 10};
    device->beginFrame(Color{});
    device->draw(q);
    device->endFrame();
    EXPECT_EQ(out(5, 5)[0], 255);
    src->setPixels(1, 1, {0, 0, 255, 255});
    device->beginFrame(Color{});
    device->draw(q);
    device->endFrame();
    EXPECT_EQ(out(5, 5)[2], 255);
    EXPECT_EQ(device->lastFrameStats().textureUploads, 1);
    device->releaseAll();  // a lost context: the next draw uploads from the kept pixels
    device->beginFrame(Color{});
    device->draw(q);
    device->endFrame();
    EXPECT_EQ(out(5, 5)[2], 255);
}

// Quads far larger than the output, as a dim backdrop or a zoomed picture: each draws the part
// that falls on the output, whatever the path it takes through SDL.
TEST_F(Letterbox, QuadsReachingFarPastTheOutputDrawTheirVisiblePart) {
    auto white = std::make_shared<TextureSource>(2, 2, std::vector<std::uint8_t>(16, 255));
    struct Case {
        const char* name;
        bool textured;
        float size, scaleX, rotation;
        std::uint8_t alpha;
    } cases[] = {
        {"dim backdrop", false, 3000, 1, 0, 178},
        {"huge fill", false, 1e6f, 1, 0, 255},
        {"rotated fill", false, 1e6f, 1, 0.3f, 255},
        {"stretched texture", true, 1e6f, 1, 0, 255},
        {"rotated texture", true, 40000, 1, 0.3f, 255},
        {"flipped texture", true, 40000, -1, 0, 200},
    };
    open(600, 1000);  // letterboxed: the output pixels of the stage are 1.25 x its points
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->beginFrame(Color::fromRgb(0x000000));
        QuadDraw q = solid({-c.size / 2, -c.size / 3, c.size, c.size * 2 / 3}, 0x00FF00);
        if (c.textured) q.texture = white.get(), q.source = {0, 0, 2, 2};
        q.color.a = c.alpha;
        q.transform = Matrix::compose(240, 400, 0, 0, c.scaleX, 1, c.rotation);
        device->draw(q);
        device->endFrame();
        int expected = c.alpha;
        EXPECT_NEAR(out(300, 500)[1], expected, 1);  // the centre
        EXPECT_NEAR(out(2, 2)[1], expected, 1);      // a corner of the output
    }
}

// Eight texels, red and blue in turn, as RGBA.
std::vector<std::uint8_t> stripes() {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 8; ++i) px.insert(px.end(), {255, 0, 0, 255});
    for (int i = 1; i < 8; i += 2) px[i * 4] = 0, px[i * 4 + 2] = 255;
    return px;
}

// Texels land where they belong when a stretched texture is cut at the view, and when it is
// mirrored (red is texel 0, 2, ...).
TEST_F(Letterbox, StretchedAndMirroredTexturesKeepTheirTexelsInPlace) {
    open(480, 800);
    auto src = std::make_shared<TextureSource>(8, 1, stripes());
    struct Case {
        const char* name;
        Rect local;
        float x, scaleX;
        std::vector<std::pair<int, bool>> redAt;  // output x -> red (else blue)
    } cases[] = {
        {"cut at the clip and the output",
         {-900, 0, 1600, 100},
         0,
         1,
         {{98, true}, {102, false}, {298, false}, {302, true}}},
        {"mirrored and cut",
         {-900, 0, 1600, 100},
         -200,
         -1,
         {{98, false}, {102, true}, {298, true}, {302, false}}},
        {"mirrored inside the output",
         {0, 0, 400, 100},
         400,
         -1,
         {{48, false}, {52, true}, {348, false}, {352, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuadDraw q;
        q.texture = src.get();
        q.source = {0, 0, 8, 1};
        q.local = c.local;
        q.transform = Matrix::compose(c.x, 10, 0, 0, c.scaleX, 1, 0);
        device->beginFrame(Color::fromRgb(0x000000));
        device->setClip(Rect{30, 0, 400, 800});
        device->draw(q);
        device->endFrame();
        for (auto [x, red] : c.redAt) {
            EXPECT_EQ(out(x, 50)[0], red ? 255 : 0) << x;
            EXPECT_EQ(out(x, 50)[2], red ? 0 : 255) << x;
        }
        EXPECT_EQ(out(20, 50)[0] + out(20, 50)[2], 0);  // clipped
    }
}

// A frame that asks for exactly what the frame on screen showed is not drawn again; any change
// of a quad, of a texture's pixels or of the texture itself, or damage to the output, is.
TEST_F(Letterbox, AFrameRepeatingTheOneShownIsNotDrawnAgain) {
    open(480, 800);
    auto src = std::make_shared<TextureSource>(1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
    QuadDraw picture;
    picture.texture = src.get();
    picture.source = {0, 0, 1, 1};
    picture.local = {0, 0, 10, 10};
    QuadDraw fill = solid({20, 0, 10, 10}, 0x00FF00);
    auto frame = [&] {
        device->beginFrame(Color{});
        device->draw(picture);
        device->setClip(Rect{0, 0, 100, 100});
        device->draw(fill);
        device->setClip(std::nullopt);
        device->endFrame();
        return !device->lastFrameStats().repeated;
    };
    // Marks the output, so that a frame drawn again shows by rubbing the mark out.
    auto mark = [&] { const_cast<std::uint8_t*>(out(5, 5))[1] = 77; };
    EXPECT_TRUE(frame());
    mark();
    EXPECT_FALSE(frame());
    EXPECT_EQ(out(5, 5)[1], 77);
    EXPECT_EQ(device->lastFrameStats().drawCalls, 0);
    EXPECT_EQ(device->lastFrameStats().quads, 2);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a quad's colour", [&] { fill.color = Color::fromRgb(0x0000FF); }},
        {"a quad's place", [&] { picture.transform.tx = 1; }},
        {"the texture's pixels",
         [&] {
             src->setPixels(1, 1, {0, 0, 255, 255});
         }},
        {"another texture at the same address",
         [&] {
             src.reset();
             src = std::make_shared<TextureSource>(1, 1, std::vector<std::uint8_t>{9, 9, 9, 255});
             picture.texture = src.get();
         }},
        {"damage to the output", [&] { device->invalidate(); }},
        {"a lost context", [&] { device->releaseAll(); }},
    };
    for (const Change& change : changes) {
        mark();
        change.apply();
        EXPECT_TRUE(frame()) << change.what;
        EXPECT_NE(out(5, 5)[1], 77) << change.what;
        EXPECT_FALSE(frame()) << change.what;
    }
}

// Whatever reaches past the stage stays inside it: the letterbox bars are never drawn on.
TEST_F(Letterbox, NothingIsDrawnIntoTheBars) {
    open(960, 800);  // the stage at x 240..720
    device->beginFrame(Color::fromRgb(0x0000FF));
    device->draw(solid({-100, 0, 700, 50}, 0xFF0000));
    QuadDraw turned = solid({0, 0, 300, 20}, 0x00FF00);
    turned.transform = Matrix::compose(400, 400, 0, 0, 1, 1, 0.3f);
    device->draw(turned);
    device->endFrame();
    EXPECT_EQ(out(238, 10)[0], 0);  // left bar
    EXPECT_EQ(out(242, 10)[0], 255);
    EXPECT_EQ(out(722, 10)[0], 0);  // right bar
    EXPECT_EQ(out(718, 10)[0], 255);
    for (int y = 400; y < 520; ++y) EXPECT_EQ(out(725, y)[1], 0) << y;
}

// A window keeps no second copy of a picture read from a file: once uploaded its pixels go,
// and they are read from the file again when needed (after a lost context). Headless runs keep
// them. Here the file is deleted in between, so a picture drawn again from it shows nothing.
TEST_F(Letterbox, AWindowLetsThePixelsOfAPictureFromAFileGoOnceUploaded) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tolka-pixels-" + std::to_string(::getpid()));
    open(480, 800);
    for (bool keeps : {true, false}) {
        device->setKeepsPixels(keeps);
        std::filesystem::create_directories(dir);
        const auto file = dir / "picture.png";
        std::filesystem::copy_file(std::string(TOLKA_TEST_DATA_DIR) + "/atlas.png", file,
                                   std::filesystem::copy_options::overwrite_existing);
        auto src = TextureSource::fromFile(file.string());
        QuadDraw q;
        q.texture = src.get();
        q.source = {0, 0, 64, 32};
        q.local = {0, 0, 64, 32};
        auto frame = [&] {
            device->beginFrame(Color::fromRgb(0x000000));
            device->draw(q);
            device->endFrame();
        };
        frame();
        int lit = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) lit += out(x, y)[0] + out(x, y)[1] + out(x, y)[2] > 0;
        ASSERT_GT(lit, 0);
        std::filesystem::remove_all(dir);
        device->releaseAll();
        frame();
        int still = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) still += out(x, y)[0] + out(x, y)[1] + out(x, y)[2] > 0;
        EXPECT_EQ(still, keeps ? lit : 0) << (keeps ? "headless" : "window");
    }
}

}  // namespace

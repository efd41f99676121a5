/*
 * Draws small stages through an Application on the null backend and reads back what its device
 * recorded: the quads in drawing order and the counts of draw calls and texture uploads. The
 * statistics describe the last frame alone, while the frame count goes on from one frame to the
 * next.
 */
#include "runtime/backend/null/NullRenderDevice.h"

#include <gtest/gtest.h>

#include "runtime/app/Application.h"
#include "runtime/backend/null/NullBackend.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"

namespace {

using namespace rt;

// A frame of the stage on the null backend: what would have been drawn, without pixels.
class NullFrame : public ::testing::Test {
  protected:
    NullFrame() : platform_(new NullBackend), app(std::unique_ptr<Backend>(platform_)) {}
    NullRenderDevice& device() { return platform_->device(); }

    // Owned by app, to which the constructor hands it; the raw pointer is kept to reach the
    // device. It has to stand before app, as members are initialised in the order of declaration
    // and app takes its value.
    NullBackend* platform_;
    Application app;
};

TEST_F(NullFrame, RecordsEveryQuadWithItsPlaceAndBatchesByTextureAndClip) {
    auto source = std::make_shared<TextureSource>(8, 8, std::vector<std::uint8_t>{});
    const TexturePtr texture = Texture::whole(source, "dot");
    app.stage().setColor(0x102030);
    // Places x at 0, 10 and 20, so quads[1] below has tx 10. Quads are recorded in the order the
    // objects are added: images 0 to 2, the solid quad 3, the clipped image 4.
    for (int i = 0; i < 3; ++i) app.stage().add<Image>(texture)->setPosition(10.0f * i, 5);
    app.stage().add<Quad>(20, 10, 0xFF0000)->setPosition(100, 200);
    auto* clipped = app.stage().add<Sprite>();
    clipped->setClipRect(Rect{0, 0, 50, 50});
    clipped->add<Image>(texture);

    app.render();
    const auto& quads = device().quads();
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[1].quad.texture, source.get());
    EXPECT_FLOAT_EQ(quads[1].quad.transform.tx, 10);
    EXPECT_EQ(quads[3].quad.texture, nullptr);  // the solid quad
    EXPECT_FLOAT_EQ(quads[3].quad.transform.ty, 200);
    EXPECT_FALSE(quads[3].clip);
    ASSERT_TRUE(quads[4].clip);
    EXPECT_FLOAT_EQ(quads[4].clip->width, 50);
    // Three images in a row share one call; the solid quad and the clipped image need their own.
    EXPECT_EQ(device().lastFrameStats().quads, 5);
    EXPECT_EQ(device().lastFrameStats().drawCalls, 3);
    // All four images draw from one source, which is uploaded once.
    EXPECT_EQ(device().lastFrameStats().textureUploads, 1);
    EXPECT_EQ(device().clearColor(), Color::fromRgb(0x102030));

    app.render();  // nothing changed: nothing to upload again
    EXPECT_EQ(device().lastFrameStats().textureUploads, 0);
    EXPECT_EQ(device().frames(), 2);
    int width = -1, height = -1;
    EXPECT_TRUE(device().readPixels(width, height).empty());
}

TEST_F(NullFrame, InvisibleAndTransparentObjectsDrawNothing) {
    app.stage().add<Quad>(10, 10, 0xFFFFFF)->setVisible(false);
    app.stage().add<Quad>(10, 10, 0xFFFFFF)->setAlpha(0);
    app.step(16);
    EXPECT_TRUE(device().quads().empty());
    EXPECT_EQ(device().lastFrameStats().drawCalls, 0);
}

}  // namespace

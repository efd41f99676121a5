/*
 * Reads an atlas descriptor with its image and checks regions, trimmed frames, animation frames
 * and failures. The library tests then look names up across an added atlas, where the strict
 * switch decides between an exception and a placeholder.
 */
#include "runtime/textures/TextureAtlas.h"

#include <gtest/gtest.h>

#include "runtime/app/StrictMode.h"
#include "runtime/textures/TextureLibrary.h"

namespace {

using namespace rt;

const std::string ATLAS = std::string(TOLKA_TEST_DATA_DIR) + "/atlas.xml";

TEST(TextureAtlas, ReadsRegionsAndImageFromTheDescriptor) {
    auto atlas = TextureAtlas::fromFile(ATLAS);
    ASSERT_EQ(atlas->source()->width(), 64);
    TexturePtr red = atlas->texture("red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->region(), (Rect{0, 0, 32, 32}));
    EXPECT_FLOAT_EQ(red->width(), 32);
    // The image behind it really is the fixture: red at the left, blue at the top right.
    const auto& px = atlas->source()->pixels();
    EXPECT_EQ(px[0], 255);
    // Four bytes a pixel: column 40 of the top row starts at byte 160, and offset 2 is its blue.
    // Column 40 lies beyond the 32-pixel red region.
    EXPECT_EQ(px[(40 * 4) + 2], 255);
    EXPECT_EQ(atlas->texture("nothing"), nullptr);
}

TEST(TextureAtlas, TrimmedFrameKeepsTheUntrimmedSize) {
    auto atlas = TextureAtlas::fromFile(ATLAS);
    TexturePtr t = atlas->texture("trimmed");
    EXPECT_FLOAT_EQ(t->width(), 40);
    EXPECT_FLOAT_EQ(t->height(), 30);
    // The 32x16 ink sits 4 from the left and 8 from the top of the 40x30 frame, leaving 4 at the
    // right and 6 below.
    EXPECT_EQ(t->drawRect(), (Rect{4, 8, 32, 16}));
}

TEST(TextureAtlas, FramesAreTheFourDigitNamesInFrameOrder) {
    auto atlas = TextureAtlas::fromFile(ATLAS);
    std::vector<TexturePtr> walk = atlas->frames("walk");
    ASSERT_EQ(walk.size(), 3u);  // not walk0001b, walker0000 or walk12
    EXPECT_EQ(walk[0]->name(), "walk0000");
    EXPECT_EQ(walk[1]->name(), "walk0001");
    EXPECT_EQ(walk[2]->name(), "walk0002");
    EXPECT_TRUE(atlas->frames("run").empty());
}

TEST(TextureAtlas, BadDescriptorsFailWithAReason) {
    auto src = std::make_shared<TextureSource>(4, 4, std::vector<std::uint8_t>{});
    EXPECT_THROW(TextureAtlas(src, "<Atlas/>"), std::runtime_error);
    EXPECT_THROW(TextureAtlas(src, "<TextureAtlas><SubTexture"), std::runtime_error);
    EXPECT_THROW(TextureAtlas::fromFile("/nonexistent/atlas.xml"), std::runtime_error);
}

TEST(TextureLibrary, MissingNamesFailOnlyInStrictMode) {
    StrictMode strict;
    TextureLibrary lib(strict);
    lib.addAtlas(TextureAtlas::fromFile(ATLAS));
    EXPECT_EQ(lib.texture("red")->name(), "red");
    strict.setEnabled(true);
    // Caught by hand because EXPECT_THROW would not give access to the name the error carries.
    try {
        lib.texture("okBtn0000");
        ADD_FAILURE() << "no exception";
    } catch (const MissingAssetError& e) {
        EXPECT_EQ(e.name(), "okBtn0000");
    }
    EXPECT_THROW(lib.frames("okBtn"), MissingAssetError);
    strict.setEnabled(false);
    EXPECT_EQ(lib.texture("okBtn0000"), TextureLibrary::placeholder());
    // A missing animation still yields one frame, so callers do not get an empty list.
    EXPECT_EQ(lib.frames("okBtn").size(), 1u);
}

}  // namespace

/*
 * Drives a button with simulated touches on a stage backed by NullBackend and checks its picture,
 * its size and the TRIGGERED events it sends. The fixture adds the button and counts TRIGGERED on
 * the stage, so a test feeds touch points and then reads the counter or the texture name.
 */
#include "runtime/display/Button.h"

#include <gtest/gtest.h>

#include "runtime/app/Application.h"
#include "runtime/backend/null/NullBackend.h"

namespace {

using namespace rt;

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pixel vector is empty because the tests use only the 100 x 40 size; placed at (100,
        // 100), the button covers x 100 to 200 and y 100 to 140.
        auto src = std::make_shared<TextureSource>(100, 40, std::vector<std::uint8_t>{});
        up = Texture::whole(src, "okBtn0000");
        down = Texture::whole(src, "okBtn0001");
        button = stage.add<Button>(up, "OK", down);
        button->setPosition(100, 100);
        stage.addEventListener(Event::TRIGGERED, [this](Event&) { ++triggered; });
    }
    Application app{std::make_unique<NullBackend>()};
    Stage& stage = app.stage();
    TexturePtr up, down;
    Button* button = nullptr;
    int triggered = 0;
};

TEST_F(ButtonTest, TriggersOnlyWhenReleasedOverItself) {
    stage.touches().began(0, 150, 120);
    EXPECT_EQ(button->textureName(), "okBtn0001");
    stage.touches().ended(0, 150, 120);
    EXPECT_EQ(button->textureName(), "okBtn0000");
    EXPECT_EQ(triggered, 1);  // bubbled up to the stage

    stage.touches().began(0, 150, 120);
    stage.touches().moved(0, 400, 400);
    EXPECT_EQ(button->textureName(), "okBtn0000");  // dragged off: released look
    stage.touches().ended(0, 400, 400);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, DisabledButtonDoesNotTrigger) {
    button->setEnabled(false);
    stage.touches().began(0, 150, 120);
    stage.touches().ended(0, 150, 120);
    EXPECT_EQ(triggered, 0);
    button->setEnabled(true);
    stage.touches().began(0, 150, 120);
    stage.touches().ended(0, 150, 120);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, WithoutADownPictureItShrinksAroundItsCentre) {
    auto* plain = stage.add<Button>(up);
    plain->setPosition(0, 300);
    stage.touches().began(0, 50, 320);
    // The touch is still down here. The 100 x 40 button at (0, 300) has its centre at (50, 320),
    // so at 90 wide it runs from x 5 to 95.
    Rect r = plain->boundsIn(nullptr);
    EXPECT_NEAR(r.width, 90, 0.01);
    EXPECT_NEAR(r.x + r.width / 2, 50, 0.01);
    stage.touches().ended(0, 50, 320);
    EXPECT_NEAR(plain->boundsIn(nullptr).width, 100, 0.01);
}

}  // namespace

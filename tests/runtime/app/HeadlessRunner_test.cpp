/*
 * Checks the text commands that drive a headless application and the evidence they leave: PNG
 * pictures, a JSON dump of the display tree, and error texts. A test builds a scene on the stage,
 * passes a script to the runner, then reads the files or the state its listeners recorded. The
 * runner turns commands into waits, touches, keys and typing on that same application, so the
 * fixture keeps the two together. An empty string from runText means success; otherwise it holds
 * the failing line and the reason.
 */
#include "runtime/app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/anim/Scheduler.h"
#include "runtime/anim/Timer.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/system/ImageCodec.h"
#include "runtime/textures/TextureAtlas.h"
#include "runtime/ui/AlertDialog.h"
#include "runtime/ui/TextInput.h"

namespace {

using namespace rt;

// Gives a test its own application, runner and scratch directory.
class Runner : public ::testing::Test {
  protected:
    void SetUp() override {
        AppConfig cfg;
        cfg.headless = true;
        cfg.strict = true;
        app = std::make_unique<Application>(std::make_unique<SdlBackend>(cfg), cfg);
        runner = std::make_unique<HeadlessRunner>(*app);
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("rt_runner_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The runner was built on a reference to the application, so it is destroyed first.
        runner.reset();
        app.reset();
        std::filesystem::remove_all(dir);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    // RGBA of one pixel of a PNG file.
    static std::array<int, 4> pixel(const std::string& png, int x, int y) {
        const std::optional<Bitmap> picture = ImageCodec::decodeFile(png);
        EXPECT_TRUE(picture) << png;
        // A picture that cannot be read has already failed the test; the zeros returned here avoid
        // reading from an empty optional.
        if (!picture) return {};
        const std::uint8_t* p = picture->at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    // Declared before the runner, so that destroying the members also takes the runner first.
    std::unique_ptr<Application> app;
    std::unique_ptr<HeadlessRunner> runner;
    std::filesystem::path dir;
};

TEST_F(Runner, ShotWritesTheStageAsPng) {
    app->stage().setColor(0x102030);
    auto* red = app->stage().add<Quad>(100, 50, 0xFF0000);
    red->setPosition(10, 20);
    auto* half = app->stage().add<Quad>(40, 40, 0x0000FF);
    half->setPosition(300, 300);
    half->setAlpha(0.5f);
    auto atlas = TextureAtlas::fromFile(std::string(TOLKA_TEST_DATA_DIR) + "/atlas.xml");
    auto* img = app->stage().add<Image>(atlas->texture("walk0000"));  // the blue strip
    img->setPosition(400, 700);
    ASSERT_EQ(runner->runText("shot " + file("a.png")), "");
    const std::optional<Bitmap> shot = ImageCodec::decodeFile(file("a.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 480);
    EXPECT_EQ(shot->height, 800);
    EXPECT_EQ(pixel(file("a.png"), 5, 5), (std::array<int, 4>{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(pixel(file("a.png"), 10, 20), (std::array<int, 4>{255, 0, 0, 255}));
    // The quad starts at 10, 20 and is 100 by 50, so its last pixel is 10 + 99, 20 + 49.
    EXPECT_EQ(pixel(file("a.png"), 109, 69), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(file("a.png"), 110, 70)[0], 0x10);  // just outside
    auto blend = pixel(file("a.png"), 320, 320);
    // Half opaque blue over the stage colour gives the mean, (48 + 255) / 2 = 151; red has nothing
    // to add and is halved from 16 to 8. The tolerance allows for rounding while blending.
    EXPECT_NEAR(blend[2], (0x30 + 255) / 2, 2);
    EXPECT_NEAR(blend[0], 0x10 / 2, 2);
    EXPECT_EQ(pixel(file("a.png"), 410, 710), (std::array<int, 4>{0, 0, 255, 255}));
}

// Places four separate effects on the default stage and checks them in one shot: a clip rectangle,
// a darkened quad, a brightened container with a plain and a textured child, and a mask.
TEST_F(Runner, ClipBrightnessAndMaskShowInThePixels) {
    auto* clipped = app->stage().add<Sprite>();
    clipped->setClipRect(Rect{0, 0, 50, 50});
    clipped->add<Quad>(100, 100, 0x00FF00);
    auto* dark = app->stage().add<Quad>(20, 20, 0xFFFFFF);
    dark->setPosition(200, 0);
    // Brightness is added to the channels as a share of the full range: -0.5 takes white from 255
    // to about 128, and +0.5 lifts 0x40 to about 192.
    dark->setBrightness(-0.5f);
    auto* lit = app->stage().add<Sprite>();
    lit->setPosition(300, 0);
    lit->add<Quad>(20, 20, 0x404040);
    lit->setBrightness(0.5f);  // a container's filter brightens its children
    auto atlas = TextureAtlas::fromFile(std::string(TOLKA_TEST_DATA_DIR) + "/atlas.xml");
    auto* glow = lit->add<Image>(atlas->texture("red"));
    glow->setPosition(50, 0);
    auto* masked = app->stage().add<Sprite>();
    masked->setPosition(0, 400);
    masked->add<Quad>(100, 100, 0xFF0000);
    auto mask = std::make_unique<Quad>(30, 30);
    mask->setPosition(10, 10);
    // The parent takes ownership of the mask, which is placed in the parent's coordinates: with
    // the parent at 0, 400 it leaves x 10 to 39 and y 410 to 439 visible.
    masked->setMask(std::move(mask));
    ASSERT_EQ(runner->runText("shot " + file("b.png")), "");
    // The clip is 50 wide and starts at 0, so 49 is the last column drawn and 50 the first one
    // cut.
    EXPECT_EQ(pixel(file("b.png"), 49, 49)[1], 255);
    EXPECT_EQ(pixel(file("b.png"), 50, 10)[1], 0);  // clipped away
    EXPECT_NEAR(pixel(file("b.png"), 205, 5)[0], 128, 2);
    EXPECT_NEAR(pixel(file("b.png"), 305, 5)[0], 0x40 + 128, 2);
    auto glowing = pixel(file("b.png"), 360, 10);  // a texture brightened: red towards white
    EXPECT_EQ(glowing[0], 255);
    EXPECT_NEAR(glowing[1], 128, 2);
    EXPECT_EQ(pixel(file("b.png"), 20, 420)[0], 255);  // inside the mask
    // This point and the next lie inside the red quad but on opposite sides of the mask.
    EXPECT_EQ(pixel(file("b.png"), 5, 405)[0], 0);     // content outside the mask is cut
    EXPECT_EQ(pixel(file("b.png"), 60, 460)[0], 0);
}

// Geometry reaching far outside the stage must still cover the part inside it. The red picture
// begins at y 300, so the upper test point sees only the white stage and the lower one sees red.
TEST_F(Runner, BackdropsAndZoomedPicturesFarLargerThanTheStageDraw) {
    app->stage().setColor(0xFFFFFF);
    auto atlas = TextureAtlas::fromFile(std::string(TOLKA_TEST_DATA_DIR) + "/atlas.xml");
    auto* zoomed = app->stage().add<Sprite>();  // a red picture zoomed to 960000 points
    zoomed->setPosition(-480000, 300);
    zoomed->setScale(30000);
    zoomed->add<Image>(atlas->texture("red"));
    auto* popup = app->stage().overlay().add<Sprite>();  // a centred popup dimming everything
    popup->setPosition(240, 400);
    auto* dim = popup->add<Quad>(3000, 2000, 0x000000);
    // With the popup at 240, 400 the quad spans x -1260 to 1740 and y -600 to 1400, which covers
    // the 480 by 800 stage with a wide margin.
    dim->setPosition(-1500, -1000);
    dim->setAlpha(0.5f);
    ASSERT_EQ(runner->runText("shot " + file("big.png")), "");
    auto top = pixel(file("big.png"), 5, 5), low = pixel(file("big.png"), 470, 790);
    EXPECT_NEAR(top[0], 128, 2);  // white, dimmed
    EXPECT_NEAR(low[0], 128, 2);  // red, dimmed
    EXPECT_EQ(low[1], 0);
}

// Bounds in the dump are in stage coordinates, after the parents' position and scale: the label at
// 5, 5 in a group at 100, 200 scaled by 2 gives x 110, y 210 and size 100 by 40.
TEST_F(Runner, DumpListsTheTreeWithStageBoundsAndSections) {
    auto* group = app->stage().add<Sprite>();
    group->setName("popup");
    group->setPosition(100, 200);
    group->setScale(2);
    auto* label = group->add<TextField>(50, 20, "점수 Score");
    label->setPosition(5, 5);
    group->add<Sprite>();  // unnamed: dumped under its class name
    // The section's function supplies the value stored under its name at the top level of the
    // dump.
    runner->addDumpSection("game", [] { return nlohmann::json{{"score", 42}}; });
    ASSERT_EQ(runner->runText("wait 0.5\ndump " + file("d.json")), "");
    std::ifstream in(file("d.json"));
    nlohmann::json d = nlohmann::json::parse(in);
    // The dump gives time in milliseconds, so the wait of 0.5 seconds reads 500.
    EXPECT_EQ(d["time"], 500);
    EXPECT_EQ(d["game"]["score"], 42);
    const auto& popup = d["tree"]["children"][0];
    EXPECT_EQ(popup["name"], "popup");
    EXPECT_EQ(popup["type"], "Sprite");
    const auto& text = popup["children"][0];
    EXPECT_EQ(text["type"], "TextField");
    EXPECT_EQ(text["text"], "점수 Score");
    EXPECT_FLOAT_EQ(text["x"].get<float>(), 110);
    EXPECT_FLOAT_EQ(text["y"].get<float>(), 210);
    EXPECT_FLOAT_EQ(text["width"].get<float>(), 100);
    EXPECT_FLOAT_EQ(text["height"].get<float>(), 40);
    EXPECT_EQ(text["visible"], true);
    EXPECT_EQ(popup["children"][1]["name"], "Sprite");
    // The overlay is listed after the stage's own children, although it was not added by this
    // test.
    EXPECT_EQ(d["tree"]["children"].back()["name"], "overlay");
}

// Builds a busy scene: tweens, a repeating timer moving things, a clip, an emitter.
void buildBusyScene(Application& app, Timer& timer) {
    // Eight by eight pixels of four bytes make the 256 bytes.
    auto src = std::make_shared<TextureSource>(8, 8, std::vector<std::uint8_t>(256, 200));
    std::vector<TexturePtr> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(std::make_shared<Texture>(src, Rect{0, 0, 8, 8}, std::nullopt,
                                                   "spin000" + std::to_string(i)));
    Scheduler& scheduler = app.runtime().scheduler();
    auto* clip = app.stage().add<MovieClip>(scheduler, frames, 24);
    clip->play();
    auto* q = app.stage().add<Quad>(30, 30, 0x336699);
    scheduler.tween(q, 700, Easing::easeOutElastic)->moveTo(300, 500).repeat(0, true);
    // The callback keeps a plain pointer to a quad owned by the stage, so the timer must not tick
    // after the stage is gone.
    timer.setOnTick([q] { q->setRotation(q->rotation() + 0.1f); });
    timer.start();
    auto* sparks = app.stage().add<ParticleSystem>(
        scheduler,
        ParticleConfig::fromXml(
            "<particleEmitterConfig><maxParticles value=\"30\"/><speed value=\"80\"/>"
            "<angleVariance value=\"180\"/></particleEmitterConfig>"),
        Texture::whole(src, "dot"));
    sparks->start();
}

// Runs one script on two applications built one after the other and compares the dumps and the
// picture files. The script sets no seed, so whatever random values the scene uses must repeat in
// a new application as well.
TEST_F(Runner, TheSameScriptGivesTheSameStateAndFrame) {
    const std::string script = "wait 1.37\ntap 100 100\nwait 0.5\n";
    // Lives outside the inner block because it is compared after the first application is
    // destroyed.
    nlohmann::json first;
    {
        // The timer belongs to the first application's scheduler and goes before it.
        Timer timer(app->runtime().scheduler(), 33);
        buildBusyScene(*app, timer);
        ASSERT_EQ(runner->runText(script + "shot " + file("1.png")), "");
        first = runner->dump();
    }
    // The old pair is torn down in the same order as in TearDown before the new one is made.
    runner.reset();
    app.reset();
    AppConfig cfg;
    cfg.headless = true;
    app = std::make_unique<Application>(std::make_unique<SdlBackend>(cfg), cfg);
    runner = std::make_unique<HeadlessRunner>(*app);
    // A local of the test body, so it is destroyed before TearDown deletes the application whose
    // scheduler it uses.
    Timer again(app->runtime().scheduler(), 33);
    buildBusyScene(*app, again);
    ASSERT_EQ(runner->runText(script + "shot " + file("2.png")), "");
    EXPECT_EQ(runner->dump(), first);
    std::ifstream a(file("1.png"), std::ios::binary), b(file("2.png"), std::ios::binary);
    std::string pa((std::istreambuf_iterator<char>(a)), {}),
        pb((std::istreambuf_iterator<char>(b)), {});
    // The files are compared byte for byte, so the encoder's output must repeat too, not just the
    // pixels.
    EXPECT_EQ(pa, pb);
    again.stop();
}

TEST_F(Runner, ErrorsNameTheLine) {
    EXPECT_EQ(runner->runText("# comment\n\nwait 0.1\nfly away\nwait 1"),
              "line 4: unknown command: fly");
    EXPECT_EQ(runner->runText("tap 10"), "line 1: tap takes X Y");
    EXPECT_EQ(runner->runText("wait soon"), "line 1: wait takes seconds >= 0");
    EXPECT_EQ(runner->runText("swipe sideways"), "line 1: unknown swipe direction: sideways");
    EXPECT_EQ(runner->runText("tap-node nothing"),
              "line 1: no visible, touchable node named nothing");
    EXPECT_EQ(runner->runText("type hello"), "line 1: no text input has the focus");
    EXPECT_EQ(runner->runText("shot /nonexistent/dir/x.png"),
              "line 1: cannot write /nonexistent/dir/x.png");
    // A script file that cannot be opened is reported through the returned text as well.
    EXPECT_NE(runner->runFile(file("missing.txt")), "");
}

// A wait of one second makes 60 frames. 1000 / 60 is not a whole number of milliseconds, yet the
// clock must stand at exactly 1000 afterwards, so rounding must not add up.
TEST_F(Runner, WaitStepsSixtiethsAndAddedCommandsRun) {
    int frames = 0;
    app->setFrameHook([&](Millis) { ++frames; });
    std::vector<std::string> got;
    // An added command gets its words without its own name and without the comment after the #
    // sign. The text it returns is treated as for built-in commands: empty is success, anything
    // else gets the line number in front.
    runner->addCommand("board", [&](const std::vector<std::string>& a) {
        got = a;
        return a.empty() ? std::string("board needs cells") : std::string();
    });
    ASSERT_EQ(runner->runText("wait 1\nboard 1 2 0 # cells"), "");
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(app->runtime().clock().now(), 1000);
    EXPECT_EQ(got, (std::vector<std::string>{"1", "2", "0"}));
    EXPECT_EQ(runner->runText("board"), "line 1: board needs cells");
}

// Seeding again restarts the sequence, so the first number drawn is the same; a negative seed is
// refused.
TEST_F(Runner, SeedFixesTheRandomSource) {
    ASSERT_EQ(runner->runText("seed 7"), "");
    double a = app->runtime().random().next();
    ASSERT_EQ(runner->runText("seed 7"), "");
    EXPECT_EQ(app->runtime().random().next(), a);
    EXPECT_NE(runner->runText("seed -1"), "");
}

TEST_F(Runner, TapNodeAndSwipeReachTheTree) {
    auto src = std::make_shared<TextureSource>(80, 40, std::vector<std::uint8_t>(80 * 40 * 4, 255));
    // Carries the same name as the visible button and comes first in the tree, so the search must
    // pass over hidden nodes. Neither button is given a name: tap-node finds them by their
    // texture's name.
    auto* hidden = app->stage().add<Button>(Texture::whole(src, "okBtn0000"));
    hidden->setVisible(false);
    auto* ok = app->stage().add<Button>(Texture::whole(src, "okBtn0000"));
    ok->setPosition(200, 300);
    int triggered = 0;
    ok->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggered; });
    ASSERT_EQ(runner->runText("tap-node okBtn0000"), "");
    EXPECT_EQ(triggered, 1);

    auto* board = app->stage().add<Quad>(436, 440);
    board->setPosition(11, 146);
    float dx = 0;
    // Records how far the finger travelled, and only when the touch ends, so a swipe that never
    // lifts would leave dx unchanged.
    board->on<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
        if (const Touch* t = e.getTouch(board, TouchPhase::Ended)) dx = t->globalX - t->startX;
    });
    ASSERT_EQ(runner->runText("swipe left"), "");
    EXPECT_LT(dx, -100);
    // Four numbers give the start and end points: from x 100 to x 300 is a travel of 200.
    ASSERT_EQ(runner->runText("swipe 100 400 300 400"), "");
    EXPECT_FLOAT_EQ(dx, 200);
}

TEST_F(Runner, KeysAndTypingAndTheAlertDialog) {
    std::vector<Key> keys;
    app->stage().on<KeyboardEvent>(KeyboardEvent::KEY_DOWN,
                                   [&](KeyboardEvent& e) { keys.push_back(e.key()); });
    int deactivations = 0;
    app->stage().addEventListener(Event::DEACTIVATE, [&](Event&) { ++deactivations; });
    // The letter a arrives as Key::Left, the same as the arrow key. The second deactivate sends no
    // event, because the application is already inactive.
    ASSERT_EQ(runner->runText("key back\nkey a\nkey Left\nkey deactivate\nkey deactivate"), "");
    EXPECT_EQ(keys, (std::vector<Key>{Key::Back, Key::Left, Key::Left}));
    EXPECT_EQ(deactivations, 1);

    auto* input = app->stage().add<TextInput>(app->runtime(), 200, 40);
    // The limit counts characters, not bytes: three Korean syllables and the space fill it, and
    // abc is dropped.
    input->setMaxChars(4);
    input->focus();
    ASSERT_EQ(runner->runText("type 닉네임 abc"), "");
    EXPECT_EQ(input->value(), "닉네임 ");  // four characters at most
    // With an input focused, editing keys edit it.
    ASSERT_EQ(runner->runText("key Home\nkey Delete\ntype 별"), "");
    EXPECT_EQ(input->value(), "별네임 ");

    int choice = -1;
    // The callback receives the index of the button pressed: 0 for the first label and 1 for the
    // second, matching the node name alertButton1.
    AlertDialog::show(app->stage(), "제목", "Leave?", "OK", "Cancel", [&](int c) { choice = c; });
    ASSERT_EQ(runner->runText("tap-node alertButton1"), "");
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(app->stage().dialog(), nullptr);
    AlertDialog::show(app->stage(), "t", "m", "OK", "Cancel", [&](int c) { choice = c; });
    ASSERT_EQ(runner->runText("key back"), "");
    EXPECT_EQ(choice, 1);
    // Still the three keys from the first script: Home and Delete went to the focused input and
    // did not reach this listener either.
    EXPECT_EQ(keys.size(), 3u);  // the dialog took the back key
}

}  // namespace

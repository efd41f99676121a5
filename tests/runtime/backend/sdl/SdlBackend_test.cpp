/*
 * Feeds SDL events to an Application on a headless SDL backend and checks what arrives on the
 * stage: touches, keys, life-cycle events and text. The events wait in SDL's queue until
 * app->step() handles them, so a test can queue a whole sequence first, and its listeners have to
 * be in place before the step. A separate test converts a stage rectangle to window coordinates.
 */
#include "runtime/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "runtime/app/Application.h"
#include "runtime/display/Quad.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/ui/TextInput.h"

namespace {

using namespace rt;

// Platform events pushed into SDL's queue reach the stage as the game sees them.
class PlatformEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        AppConfig cfg;
        cfg.headless = true;
        app = std::make_unique<Application>(std::make_unique<SdlBackend>(cfg), cfg);
    }
    // SDL copies the event into its queue, so a caller may change its own and push it again.
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button lay out their fields differently, so the
        // position has to go into the member that fits the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        }
        push(e);
    }
    std::unique_ptr<Application> app;
};

TEST_F(PlatformEvents, MouseActsAsATouch) {
    auto* q = app->stage().add<Quad>(100, 100);
    std::vector<TouchPhase> phases;
    q->on<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
        for (const Touch& t : e.touches()) phases.push_back(t.phase);
    });
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    mouse(SDL_MOUSEMOTION, 20, 20);
    mouse(SDL_MOUSEBUTTONUP, 20, 20);
    app->step(16);
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(PlatformEvents, EscapeIsBackAndFocusChangesAreLifeCycleEvents) {
    std::vector<Key> keys;
    app->stage().on<KeyboardEvent>(KeyboardEvent::KEY_DOWN,
                                   [&](KeyboardEvent& e) { keys.push_back(e.key()); });
    std::vector<std::string> life;
    app->stage().addEventListener(Event::DEACTIVATE, [&](Event&) { life.push_back("off"); });
    app->stage().addEventListener(Event::ACTIVATE, [&](Event&) { life.push_back("on"); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    // D reaches the stage as Key::Right, the second key expected below.
    key.key.keysym.sym = SDLK_d;
    push(key);
    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    win.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(win);
    win.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(win);
    app->step(16);
    EXPECT_EQ(keys, (std::vector<Key>{Key::Back, Key::Right}));
    EXPECT_EQ(life, (std::vector<std::string>{"off", "on"}));
}

TEST_F(PlatformEvents, TypedTextAndCompositionGoToTheFocusedInput) {
    auto* input = app->stage().add<TextInput>(app->runtime(), 200, 40);
    input->focus();
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "하");
    push(edit);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "한");
    push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;  // with a focused input, letters are text, not game keys
    push(key);
    // Home moves the caret before the 한 typed above, so x gives x한 and Delete then removes 한,
    // leaving x. Were the repeated Home ignored, x would land behind it and Delete would find
    // nothing to remove.
    key.key.keysym.sym = SDLK_HOME;
    key.key.repeat = 1;  // editing keys repeat while held
    push(key);
    std::strcpy(text.text.text, "x");
    push(text);
    key.key.keysym.sym = SDLK_DELETE;
    key.key.repeat = 0;
    push(key);
    int gameKeys = 0;
    app->stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { ++gameKeys; });
    app->step(16);
    EXPECT_EQ(input->value(), "x");
    EXPECT_EQ(gameKeys, 0);
}

// The IME's candidate box goes where the field is in the window, whatever the letterbox and
// the display density.
TEST(StageToWindow, FollowsTheLetterboxAndThePixelRatio) {
    // The expected rectangle is in window units, output pixels divided by pixelRatio, and grows
    // outwards to whole numbers. In the third case x runs from 305 / 2 = 152.5 to 355 / 2 = 177.5,
    // which gives 152 to 178, a width of 26.
    struct Case {
        int outputW, outputH;
        float pixelRatio;
        SDL_Rect expected;
    } cases[] = {
        {480, 800, 1, {100, 200, 40, 20}},   // the stage fills the output
        {960, 1000, 1, {305, 250, 50, 25}},  // scale 1.25, bars of 180 on each side
        {960, 1000, 2, {152, 125, 26, 13}},  // the same output on a double-density display
        {960, 1600, 2, {100, 200, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputW);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, c.outputW, c.outputH, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            // The inner block ends the device before the renderer it was given is destroyed; the
            // renderer in turn goes before the surface it draws on.
            SdlRenderDevice device(renderer);
            SDL_Rect r = SdlBackend::stageToWindow({100, 200, 40, 20}, device, c.pixelRatio);
            EXPECT_EQ((std::array<int, 4>{r.x, r.y, r.w, r.h}),
                      (std::array<int, 4>{c.expected.x, c.expected.y, c.expected.w, c.expected.h}));
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

}  // namespace

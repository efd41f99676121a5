// Frame cost of 200 atlas sprites (100 x 100, with alpha) drawn through the display tree and by
// bare SDL calls on the same kind of software renderer; draw calls on the window's GPU
// renderer; heap allocations per frame of a steady scene; a popup's dim backdrop and a zoomed
// picture both far larger than the stage.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "AllocationCounter.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/app/Application.h"
#include "runtime/backend/null/NullBackend.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/backend/sdl/SdlRenderDevice.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/RenderContext.h"
#include "runtime/display/TextField.h"
#include "runtime/textures/TextureAtlas.h"

namespace {

constexpr int SPRITES = 200;
constexpr int CELL = 100;

// Services for trees drawn straight into a device (no text in them, so no fonts needed).
rt::Runtime& benchRuntime() {
    static rt::NullBackend platform;
    static rt::Runtime runtime(platform, rt::AppConfig{});
    return runtime;
}

// A 500 x 200 atlas of ten 100 x 100 discs with soft (partly transparent) edges.
std::shared_ptr<rt::TextureAtlas> makeAtlas() {
    const int w = 5 * CELL, h = 2 * CELL;
    std::vector<std::uint8_t> px(w * h * 4);
    std::ostringstream xml;
    xml << "<TextureAtlas imagePath=\"bench.png\">";
    for (int i = 0; i < 10; ++i) {
        int ox = (i % 5) * CELL, oy = (i / 5) * CELL;
        for (int y = 0; y < CELL; ++y)
            for (int x = 0; x < CELL; ++x) {
                float d = std::hypot(x - 49.5f, y - 49.5f);
                std::uint8_t* p = &px[((oy + y) * w + ox + x) * 4];
                p[0] = static_cast<std::uint8_t>(40 + 20 * i);
                p[1] = static_cast<std::uint8_t>(200 - 15 * i);
                p[2] = 90;
                p[3] = static_cast<std::uint8_t>(std::clamp(50 - d, 0.0f, 1.0f) * 255);
            }
        xml << "<SubTexture name=\"ball000" << i << "\" x=\"" << ox << "\" y=\"" << oy
            << "\" width=\"100\" height=\"100\"/>";
    }
    xml << "</TextureAtlas>";
    return std::make_shared<rt::TextureAtlas>(
        std::make_shared<rt::TextureSource>(w, h, std::move(px)), xml.str());
}

// Where sprite i stands: spread over the stage, overlapping like a busy screen.
SDL_FPoint place(int i) {
    return {float((i * 37) % 380), float((i * 53) % 700)};
}

void fillStage(rt::Sprite& stage, const rt::TextureAtlas& atlas) {
    for (int i = 0; i < SPRITES; ++i) {
        auto* img = stage.add<rt::Image>(atlas.texture("ball000" + std::to_string(i % 10)));
        img->setPosition(place(i).x, place(i).y);
    }
}

// A software renderer drawing into a stage-sized surface, as headless runs use.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Draws the 200-sprite tree through renderer once per iteration and reports the device's counts.
// Each frame is drawn in full (still, it would repeat the last one and not be drawn), unless
// still is set: then the cost of a frame that repeats the one on screen.
void drawTreeFrames(benchmark::State& state, SDL_Renderer* renderer, bool still = false) {
    rt::SdlRenderDevice device(renderer);
    auto atlas = makeAtlas();
    rt::Sprite root;
    fillStage(root, *atlas);
    rt::RenderContext ctx(device, benchRuntime().text());
    for (auto _ : state) {
        if (!still) device.invalidate();
        device.beginFrame(rt::Color::fromRgb(0x202020));
        root.render(ctx, 1);
        device.endFrame();
    }
    state.counters["drawCalls"] = device.lastFrameStats().drawCalls;
    state.counters["quads"] = device.lastFrameStats().quads;
    state.SetLabel(device.driverName());
}

void BM_DisplayTree200Sprites(benchmark::State& state) {
    SoftwareTarget target;
    drawTreeFrames(state, target.renderer);
}
BENCHMARK(BM_DisplayTree200Sprites)->Unit(benchmark::kMillisecond);

// The same tree standing still: the frame is recorded, found equal to the last, not drawn.
void BM_StillDisplayTree200Sprites(benchmark::State& state) {
    SoftwareTarget target;
    drawTreeFrames(state, target.renderer, true);
}
BENCHMARK(BM_StillDisplayTree200Sprites)->Unit(benchmark::kMicrosecond);

void BM_BareSdl200Sprites(benchmark::State& state) {
    SoftwareTarget target;
    auto atlas = makeAtlas();
    const rt::TextureSource& src = *atlas->source();
    SDL_Texture* tex = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, src.width(), src.height());
    SDL_UpdateTexture(tex, nullptr, src.pixels().data(), src.width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0x20, 0x20, 0x20, 255);
        SDL_RenderClear(target.renderer);
        for (int i = 0; i < SPRITES; ++i) {
            SDL_Rect from{(i % 10 % 5) * CELL, (i % 10 / 5) * CELL, CELL, CELL};
            SDL_FRect to{place(i).x, place(i).y, CELL, CELL};
            SDL_RenderCopyF(target.renderer, tex, &from, &to);
        }
        SDL_RenderPresent(target.renderer);
    }
    SDL_DestroyTexture(tex);
}
BENCHMARK(BM_BareSdl200Sprites)->Unit(benchmark::kMillisecond);

// The same scene in a hidden window on the GPU renderer: counts what the device issues.
void BM_GpuWindowDrawCalls(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video device (run under xvfb-run)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 480, 800, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError("no GPU renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    drawTreeFrames(state, renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_GpuWindowDrawCalls)->Unit(benchmark::kMillisecond);

// A dim backdrop of 3000 x 2000 around a centred popup over a picture zoomed to 3000 points,
// both reaching far past the stage, on the software renderer: only their visible parts cost.
void BM_FarReachingQuads(benchmark::State& state) {
    SoftwareTarget target;
    rt::SdlRenderDevice device(target.renderer);
    auto atlas = makeAtlas();
    rt::Sprite root;
    auto* zoomed = root.add<rt::Image>(atlas->texture("ball0003"));
    zoomed->setPosition(-1260, -1100);
    zoomed->setScale(30);
    auto* popup = root.add<rt::Sprite>();
    popup->setPosition(240, 400);
    auto* dim = popup->add<rt::Quad>(3000, 2000, 0x000000);
    dim->setPosition(-1500, -1000);
    dim->setAlpha(0.7f);
    rt::RenderContext ctx(device, benchRuntime().text());
    for (auto _ : state) {
        device.invalidate();
        device.beginFrame(rt::Color::fromRgb(0xFFFFFF));
        root.render(ctx, 1);
        device.endFrame();
    }
}
BENCHMARK(BM_FarReachingQuads)->Unit(benchmark::kMillisecond);

// A whole frame of a steady scene (sprites, a playing clip, tweens, text, enter-frame
// listeners) through Application::step: heap allocations per frame.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    rt::AppConfig cfg;
    cfg.headless = true;
    rt::Application app(std::make_unique<rt::SdlBackend>(cfg), cfg);
    auto atlas = makeAtlas();
    fillStage(app.stage(), *atlas);
    auto* clip =
        app.stage().add<rt::MovieClip>(app.runtime().scheduler(), atlas->frames("ball"), 24);
    clip->play();
    auto* label = app.stage().add<rt::TextField>(200, 40, "점수 Score 1234");
    label->setPosition(140, 20);
    int frames = 0;
    label->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { ++frames; });
    app.runtime().scheduler().tween(app.stage().getChildAt(0), 1000)->x(300).repeat(0, true);
    for (int i = 0; i < 10; ++i) app.step(16);  // warm caches and buffers
    std::size_t before = AllocationCounter::count();
    std::int64_t steps = 0;
    for (auto _ : state) {
        app.step(16);
        ++steps;
    }
    state.counters["allocsPerFrame"] =
        double(AllocationCounter::count() - before) / double(std::max<std::int64_t>(1, steps));
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

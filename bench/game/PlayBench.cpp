// Frames of the play screen on the headless software renderer: heap allocations per frame of
// steady survival play (a swipe every eighth frame) and of the frames that end a game, and the
// cost of the busiest play frame (fever, the low-time warning, combo and time popups flying).
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/play/PlayFlow.h"
#include "game/screens/InGame.h"
#include "runtime/app/Application.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/display/MovieClip.h"

namespace {

constexpr rt::Millis FRAME_MS = 16;
constexpr int SWIPE_EVERY = 8;
constexpr std::array<tolka::Direction, 4> DIRECTIONS = {
    tolka::Direction::LEFT, tolka::Direction::DOWN, tolka::Direction::RIGHT, tolka::Direction::UP};

// One headless application with the whole game built, shared by the benchmarks.
struct PlayWorld {
    std::unique_ptr<rt::Application> app;
    std::unique_ptr<tolka::Main> main;
    tolka::Game* game = nullptr;
    tolka::InGame* screen = nullptr;
    int frame = 0;

    // The game goes before the Main its pieces reach the runtime through.
    ~PlayWorld() { app->stage().removeChildren(); }

    PlayWorld() {
        rt::AppConfig config;
        config.headless = true;
        app = std::make_unique<rt::Application>(std::make_unique<rt::SdlBackend>(config), config);
        main = std::make_unique<tolka::Main>(*app, tolka::ClientSettings{});
        const auto data = std::filesystem::temp_directory_path() / "tolka-play-bench";
        app->runtime().storage().setDirectory(data);
        tolka::Assets::setDirectory(TOLKA_BENCH_ASSETS);
        app->runtime().audio().setDirectory(TOLKA_BENCH_ASSETS);
        tolka::SoundMgr::getInstance().init();
        game = app->stage().add<tolka::Game>();
        screen = static_cast<tolka::InGame*>(game->inGame());
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) app->step(FRAME_MS);
    }

    // A fresh game, run through its ready / go.
    void newGame(int mode = tolka::MyDataMgr::MODE_SURVIVAL) {
        tolka::MyDataMgr::getInstance().setNowGameMode(mode);
        tolka::MyDataMgr::getInstance().setNowGameStage(0);
        screen->setItemOverride(std::array<bool, 6>{});
        app->runtime().random().seed(17);
        screen->initialize();
        app->setRenderingEnabled(false);
        frames(125);
        app->setRenderingEnabled(true);
    }

    // One frame of play; every eighth frame swipes (after `prepare`, when given).
    template <class Prepare>
    void playFrame(Prepare&& prepare) {
        if (++frame % SWIPE_EVERY == 0 && screen->touchFlag()) {
            prepare();
            screen->moveAllBlock(DIRECTIONS[(frame / SWIPE_EVERY) % DIRECTIONS.size()]);
        }
        app->step(FRAME_MS);
    }

    static PlayWorld& shared() {
        static PlayWorld world;
        return world;
    }
};

// Two pairs, so that every swipe merges and the combo chain (and fever) goes on, while the
// time they credit stays below the time a swipe takes.
void pairBoard(tolka::InGame& screen) {
    screen.setBoard({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1});
}

// Argument 1 mutes the sound, which shows what the audio layer's playbacks add.
void BM_SteadyPlayAllocations(benchmark::State& state) {
    PlayWorld& world = PlayWorld::shared();
    tolka::SoundMgr::getInstance().setVolume(state.range(0) ? 0 : 1);
    world.newGame();
    world.frames(400);  // pools and lists reach their working size
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (!world.screen->playing()) {
            state.PauseTiming();
            world.newGame();
            state.ResumeTiming();
        }
        const std::size_t before = AllocationCounter::count();
        world.playFrame([] {});
        allocations += AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / std::max<std::int64_t>(1, frames));
}
BENCHMARK(BM_SteadyPlayAllocations)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("muted")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

// The frames that end a game, from the end (0 time up, 1 out of moves, 2 the goal) through its
// sign or animation; the frame of the end step, which opens the continue offer or the result,
// is counted apart, since those popups are built for the moment.
void BM_GameEndAllocations(benchmark::State& state) {
    using State = tolka::PlayFlow::State;
    PlayWorld& world = PlayWorld::shared();
    tolka::SoundMgr::getInstance().setVolume(1);
    tolka::InGame& screen = *world.screen;
    const int end = static_cast<int>(state.range(0));
    std::size_t ending = 0;
    std::size_t endStep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.game->destroyPop("continue");
        world.newGame(end == 2 ? tolka::MyDataMgr::MODE_MISSION : tolka::MyDataMgr::MODE_SURVIVAL);
        world.frames(10);
        if (end == 0) {
            world.app->setRenderingEnabled(false);
            while (screen.session().clock().timeLeft() > 100) world.frames(1);
            world.app->setRenderingEnabled(true);
        } else {
            // No move is left once the empty corner is filled; two 4s make mission 0's goal.
            screen.setBoard(
                end == 1 ? std::array<int, 16>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 3, 15, 4, 5, 0}
                         : std::array<int, 16>{4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        }
        state.ResumeTiming();
        std::size_t before = AllocationCounter::count();
        if (end != 0)
            screen.moveAllBlock(end == 1 ? tolka::Direction::RIGHT : tolka::Direction::LEFT);
        auto over = [&] {
            const State s = screen.flow().state();
            return s != State::PLAYING && s != State::ENDING && s != State::CLEARING;
        };
        while (!over()) {
            world.frames(1);
            (over() ? endStep : ending) += AllocationCounter::count() - before;
            before = AllocationCounter::count();
        }
    }
    const double games = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["allocs_per_end"] = benchmark::Counter(static_cast<double>(ending) / games);
    state.counters["allocs_end_step"] = benchmark::Counter(static_cast<double>(endStep) / games);
}
BENCHMARK(BM_GameEndAllocations)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("end")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_BusiestPlayFrame(benchmark::State& state) {
    PlayWorld& world = PlayWorld::shared();
    tolka::SoundMgr::getInstance().setVolume(1);
    world.newGame();
    tolka::InGame& screen = *world.screen;
    // Merging swipes until the clock is nearly out: fever from the chain, the warning from the
    // clock, and a combo and time popup on every swipe.
    world.app->setRenderingEnabled(false);
    for (int guard = 0; screen.session().clock().timeLeft() > 4500 && guard < 20000; ++guard) {
        world.playFrame([&] { pairBoard(screen); });
    }
    world.app->setRenderingEnabled(true);
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCounter::count();
        world.playFrame([&] { pairBoard(screen); });
        allocations += AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["fever"] = screen.session().combo().fever();
    state.counters["warning"] = screen.warningBg()->visible();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / std::max<std::int64_t>(1, frames));
}
// 200 frames stay inside the last 4.5 s of the clock.
BENCHMARK(BM_BusiestPlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();

// The whole game on the late-game save (tests/fixtures/late_game): eight factories, 24 taps,
// the whole fleet on the roads. What one frame and one fixed step cost, a frame with the
// factory window open, and how many seconds of game time one second of wall time simulates
// at x1 and x100 (headless, frames of 1/60 s). Figures: docs/performance.md.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "fixtures/late_game.h"
#include "platform/log.h"
#include "production/factory_ui/factory_ui_manager.h"

namespace qm {
namespace {

constexpr int kWarmFrames = 600;  // ten seconds: trucks out, loadings under way

// Stops the run when the fixture does not load: figures of an empty town would mislead.
void RequireStarted(benchmark::State& state, const testing::LateGame& game) {
    if (!game.started) state.SkipWithError("the late-game save did not load");
}

void BM_LateGameFrame(benchmark::State& state) {
    log::SetConsoleLevel(log::Level::Error);
    testing::LateGame game;
    RequireStarted(state, game);
    if (!game.started) return;
    game.app.StepFrames(kWarmFrames);
    for (auto _ : state)
        game.app.StepFrame();
}
BENCHMARK(BM_LateGameFrame);

void BM_LateGameFixedStep(benchmark::State& state) {
    log::SetConsoleLevel(log::Level::Error);
    testing::LateGame game;
    RequireStarted(state, game);
    if (!game.started) return;
    game.app.StepFrames(kWarmFrames);
    GameTime step = game.app.Time();
    step.deltaTime = GameTime::kFixedStep;
    step.frameDeltaTime = 1.0f / 60;
    for (auto _ : state) {
        game.Scene().FixedUpdate(step);
        step.time += GameTime::kFixedStep;
    }
}
BENCHMARK(BM_LateGameFixedStep);

void BM_LateGameFrameWithFactoryWindow(benchmark::State& state) {
    log::SetConsoleLevel(log::Level::Error);
    testing::LateGame game;
    RequireStarted(state, game);
    if (!game.started) return;
    game.app.StepFrames(kWarmFrames);
    game.Scene().Production().Window()->OpenFactoryWindow("factory_8");
    game.app.StepFrames(60);
    for (auto _ : state)
        game.app.StepFrame();
}
BENCHMARK(BM_LateGameFrameWithFactoryWindow);

// Reported as "game_s_per_wall_s": simulated seconds per second of wall time.
void BM_LateGameSimulation(benchmark::State& state) {
    log::SetConsoleLevel(log::Level::Error);
    const auto scale = static_cast<float>(state.range(0));
    testing::LateGame game;
    RequireStarted(state, game);
    if (!game.started) return;
    game.app.StepFrames(kWarmFrames);
    double simulated = 0;
    for (auto _ : state)
        simulated += game.Play(scale, 60).gameSeconds;
    state.counters["game_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LateGameSimulation)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qm

// What the factory window costs: a frame of production with the window open on the factory
// (three taps filling, bottle-change and box animations, throttled refreshes) against the same
// frame with it closed, and opening plus closing the window (every figure and three bottle
// previews rebuilt).
#include <benchmark/benchmark.h>

#include "platform/log.h"
#include "production/factory_window_world.h"

namespace qm::testing {
namespace {

void Setup(FactoryWindowWorld& world) {
    for (TapEntity& tap : world.w.Factory(0).tapEntities)
        tap.isBought = true;
    world.w.Factory(0).storageCapacity = 1'000'000;  // never stalls
}

void BM_ProductionFrameWindowClosed(benchmark::State& state) {
    log::SetConsoleLevel(log::Level::Error);
    FactoryWindowWorld world;
    Setup(world);
    for (auto _ : state)
        world.Frame();
}
BENCHMARK(BM_ProductionFrameWindowClosed);

void BM_ProductionFrameWindowOpen(benchmark::State& state) {
    log::SetConsoleLevel(log::Level::Error);
    FactoryWindowWorld world;
    Setup(world);
    world.window.OpenFactoryWindow("factory_1");
    for (auto _ : state)
        world.Frame();
}
BENCHMARK(BM_ProductionFrameWindowOpen);

void BM_OpenAndCloseTheWindow(benchmark::State& state) {
    log::SetConsoleLevel(log::Level::Error);
    FactoryWindowWorld world;
    Setup(world);
    for (auto _ : state) {
        world.window.OpenFactoryWindow("factory_1");
        world.window.CloseFactoryWindow(true);
        world.Frame();  // nodes replaced by the rebuild are swept as in a frame
    }
}
BENCHMARK(BM_OpenAndCloseTheWindow);

}  // namespace
}  // namespace qm::testing

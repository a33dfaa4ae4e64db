// The production loop of a late game: eight bought factories of three taps each, storage large
// enough that nothing stalls. One iteration is one frame of production (bottle changes,
// construction, every tap); the counters give the time per frame and per tap.
#include <benchmark/benchmark.h>

#include "production/production_world.h"

namespace {

using qm::testing::ProductionWorld;

void PrepareLateGame(ProductionWorld& world) {
    world.Prepare();
    for (qm::FactoryEntity& f : world.hub.factoryEntities) {
        f.isBought = true;
        for (qm::TapEntity& tap : f.tapEntities)
            tap.isBought = true;
        f.storageCapacity = 1'000'000'000;
    }
    world.Run(10);  // every tap mid-cycle, histories full
}

void BM_ProductionFrame(benchmark::State& state) {
    ProductionWorld world;
    PrepareLateGame(world);
    qm::GameTime time;
    time.deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        world.factories.Update(time);
        benchmark::ClobberMemory();
    }
    const double taps = 8 * 3;
    state.counters["frame"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["tap"] =
        benchmark::Counter(taps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProductionFrame);

// The same frame with the routines ticked and the day tick, as the app runs it.
void BM_ProductionFrameWithDayTick(benchmark::State& state) {
    ProductionWorld world;
    PrepareLateGame(world);
    for (auto _ : state) {
        world.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["frame"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProductionFrameWithDayTick);

}  // namespace

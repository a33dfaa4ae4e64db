// The town at its busiest: the whole fleet (19 trucks, the most the fleet upgrade gives) out
// on the road between garages, factory gates and exits, and 30 town cars driving through.
// One iteration of BM_LogisticsFixedStep is one fixed step (every vehicle moves, the physics
// world steps, the waypoint triggers fire); BM_LogisticsFrame is one frame's vehicle work
// (the three rays ahead of each vehicle, the loadings, the looks). BM_PhysicsStepAgainstFloor
// times our fixed step and a bare Box2D world of the same size side by side (ratio = ours / floor).
#include <benchmark/benchmark.h>

#include <chrono>

#include "logistics/town_traffic.h"
#include "logistics/town_world.h"
#include "minimal_box2d_world.h"
#include "platform/log.h"

namespace {

using qm::testing::TownTraffic;
using qm::testing::TownWorld;

constexpr int kFleet = 19;
constexpr int kCars = 30;

// Keeps every truck of the fleet busy: a free truck leaves at once for the next factory.
class BusyTown {
public:
    BusyTown() : traffic(town.logistics, kCars, town.production.random) {
        qm::log::SetConsoleLevel(qm::log::Level::Warning);
        town.SetFleet(kFleet);
        town.production.Prepare();
        town.logistics.Start();
        for (int i = 0; i < 8; ++i)
            town.Fill(i, 1000, 1000);
        town.Transport().secondsForNextGarage = 1.5f;
        for (int s = 0; s < 50 * 90; ++s)  // a minute and a half: everyone spread out
            Step();
    }
    void Frame() {
        Dispatch();
        town.logistics.Update(TownWorld::kFixed);
    }
    // Free trucks leave, cars keep coming: the population stays the same.
    void Dispatch() {
        qm::TransportManager& transport = town.Transport();
        for (FactoryRefill(); transport.trucksOutWay > 0 && sinceLastTruck_ > 0.8f; sinceLastTruck_ = 0) {
            // The fewest lots decide: the next factory in turn has one lot fewer.
            town.Factory(next_).curLotCount = 999;
            next_ = (next_ + 1) % 8;
            transport.readyFactories.clear();
            transport.workingFactories.clear();
            transport.CheckFactories(true);
        }
        traffic.Top();
        sinceLastTruck_ += TownWorld::kFixed;
    }
    void Step() {
        Frame();
        town.logistics.FixedUpdate(TownWorld::kFixed);
    }
    void FactoryRefill() {
        for (int i = 0; i < 8; ++i)
            town.Factory(i).curLotCount = 1000;
    }

    TownWorld town;
    TownTraffic traffic;

private:
    float sinceLastTruck_ = 1;
    int next_ = 0;
};

void Report(benchmark::State& state, BusyTown& busy) {
    const qm::PhysicsCounts counts = busy.town.world.Counts();
    state.counters["trucks_out"] = static_cast<double>(busy.town.Transport().currTrucks.size());
    state.counters["cars_out"] = busy.traffic.Driving();
    state.counters["bodies"] = counts.dynamicBodies;
    state.counters["colliders"] = counts.colliders;
    state.counters["contacts"] = counts.contacts;
    state.counters["step"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LogisticsFixedStep(benchmark::State& state) {
    BusyTown busy;
    for (auto _ : state) {
        state.PauseTiming();
        busy.Frame();  // the frame's work between steps, not measured here
        state.ResumeTiming();
        busy.town.logistics.FixedUpdate(TownWorld::kFixed);
    }
    Report(state, busy);
}
BENCHMARK(BM_LogisticsFixedStep)->Iterations(3000);

void BM_LogisticsFrame(benchmark::State& state) {
    BusyTown busy;
    for (auto _ : state) {
        busy.town.logistics.Update(TownWorld::kFixed);
        state.PauseTiming();
        busy.town.logistics.FixedUpdate(TownWorld::kFixed);
        busy.Dispatch();
        state.ResumeTiming();
    }
    Report(state, busy);
}
BENCHMARK(BM_LogisticsFrame)->Iterations(3000);

// Both worlds step in turn, each timed on its own, so that load on the machine hits both alike.
void BM_PhysicsStepAgainstFloor(benchmark::State& state) {
    BusyTown busy;
    const qm::PhysicsCounts counts = busy.town.world.Counts();
    qm::bench::MinimalBox2DWorld floor(counts.dynamicBodies,
                                       static_cast<int>(busy.town.logistics.Graph().Points().size()));
    for (int i = 0; i < 200; ++i)
        floor.Step(TownWorld::kFixed);
    using Clock = std::chrono::steady_clock;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        busy.Frame();
        const auto t0 = Clock::now();
        busy.town.logistics.FixedUpdate(TownWorld::kFixed);
        const auto t1 = Clock::now();
        floor.Step(TownWorld::kFixed);
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
        bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    Report(state, busy);
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / n;
    state.counters["floor_us"] = bare / n;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.counters["floor_contacts"] = floor.Contacts();
}
BENCHMARK(BM_PhysicsStepAgainstFloor)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

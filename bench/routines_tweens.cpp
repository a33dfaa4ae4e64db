// Cost per frame of the routine scheduler and the tween manager with many live entries:
// a town full of taps each waiting on a bottle change, and a busy UI of moving widgets.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/routine/routine_group.h"
#include "platform/routine/wait.h"
#include "platform/tween/tween_manager.h"

namespace {

// Never finishes on its own, so the number of live routines stays constant during a run. The int
// behind counter must outlive every resume.
qm::Routine BottleLoop(int* counter) {
    for (;;) {
        // At 1/60 s per tick this wait spans about 90 ticks. Routines started together also wake
        // together, so the resumes bunch into single ticks.
        co_await qm::WaitSeconds{1.5};
        ++*counter;
    }
}

void BM_RoutineTick(benchmark::State& state) {
    qm::RoutineScheduler scheduler;
    qm::RoutineGroup group(scheduler);
    int counter = 0;
    for (int i = 0; i < state.range(0); ++i)
        group.Start(BottleLoop(&counter));
    qm::GameTime time;
    time.deltaTime = time.unscaledDeltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        scheduler.Tick(time);
        benchmark::DoNotOptimize(counter);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineTick)->Arg(100)->Arg(1000)->Arg(10000);

void BM_RoutineStartAndFinish(benchmark::State& state) {
    qm::RoutineScheduler scheduler;
    qm::RoutineGroup group(scheduler);
    int counter = 0;
    qm::GameTime time;
    // A 2 s tick exceeds the 1 s wait, so one Tick can carry the routine past it to its end.
    time.deltaTime = time.unscaledDeltaTime = 2.0f;
    // The counter comes in as a parameter, which is copied into the coroutine frame; a capture
    // would stay in the closure object.
    auto once = [](int* c) -> qm::Routine {
        co_await qm::WaitSeconds{1};
        ++*c;
    };
    for (auto _ : state) {
        group.Start(once(&counter));
        scheduler.Tick(time);
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RoutineStartAndFinish);

void BM_TweenTick(benchmark::State& state) {
    qm::TweenManager tweens;
    // Sized before the loop and not resized after it, because each tween's setter keeps a
    // reference to its element.
    std::vector<qm::Vec2> positions(static_cast<std::size_t>(state.range(0)));
    for (auto& p : positions) {
        tweens.FromTo<qm::Vec2>({0, 0}, {100, 50}, 2.0f, [&p](qm::Vec2 v) { p = v; })
            .SetLoops(-1, qm::LoopType::Yoyo);
    }
    qm::GameTime time;
    time.deltaTime = time.unscaledDeltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        tweens.Tick(time);
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenTick)->Arg(100)->Arg(1000);

}  // namespace

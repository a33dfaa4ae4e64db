/*
 * Checks the life of coroutine routines: starting, waiting, nesting, stopping, failing and being
 * destroyed. Start runs a routine up to its first wait, and later ticks of the scheduler resume it
 * when that wait is over. Most tests use a fixture that ticks the scheduler by hand in 0.1 s
 * frames and records progress in a shared trace; those that read the clock drive it from a
 * FrameLoop instead. Routines keep references to counters and traces owned by the test, so those
 * must live as long as the routine may touch them. Groups tie routines to an owner, and a
 * live-instance counter shows when their frames are really gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/frame_loop.h"
#include "platform/log.h"
#include "platform/routine/routine_group.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/routine/wait.h"

namespace qm {
namespace {

// Counts live instances, so a test can see that a stopped routine's locals were destroyed.
struct Alive {
    explicit Alive(int& count) : count_(&count) { ++*count_; }
    // A copy would lower the count a second time without having raised it.
    Alive(const Alive&) = delete;
    ~Alive() { --*count_; }
    int* count_;
};

class RoutineTest : public ::testing::Test {
protected:
    // One frame of `dt` real seconds at the given time scale.
    void Frame(float dt = 0.1f, float scale = 1) {
        // Only the frame number and the deltas are filled in; the running totals of time stay
        // untouched. A routine that reads unscaledTime therefore needs a FrameLoop.
        time.frameCount++;
        time.timeScale = scale;
        time.unscaledDeltaTime = dt;
        time.deltaTime = dt * scale;
        scheduler.Tick(time);
    }
    void Frames(int n, float dt = 0.1f, float scale = 1) {
        for (int i = 0; i < n; ++i)
            Frame(dt, scale);
    }

    // Members are destroyed in reverse order, so trace goes before the scheduler and any frames it
    // still holds. Locals of a routine must not write to trace from their destructors.
    GameTime time;
    RoutineScheduler scheduler;
    std::vector<std::string> trace;
};

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle after the first wait. The trace is a reference and has to outlive the
// routine.
Routine Steps(std::vector<std::string>& trace, std::string name) {
    trace.push_back(name + ":start");
    co_await WaitSeconds{0};
    trace.push_back(name + ":after0");
    co_await WaitFrames{2};
    trace.push_back(name + ":after2frames");
}

TEST_F(RoutineTest, StartRunsToFirstWaitAndTicksKeepStartOrder) {
    RoutineHandle a = scheduler.Start(Steps(trace, "a"));
    RoutineHandle b = scheduler.Start(Steps(trace, "b"));
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start", "b:start"}));
    Frame();  // WaitSeconds{0} still waits for the next tick
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start", "b:start", "a:after0", "b:after0"}));
    // The two-frame wait began during the previous tick, so this frame is its first and nothing is
    // added. The next frame completes it.
    Frame();
    EXPECT_EQ(trace.size(), 4u);
    Frame();
    EXPECT_EQ(trace.back(), "b:after2frames");
    EXPECT_EQ(trace[4], "a:after2frames");
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

Routine Starter(RoutineScheduler& scheduler, std::vector<std::string>& trace) {
    co_await WaitFrames{1};
    scheduler.Start(Steps(trace, "inner"));  // starts mid-tick: runs now, first waits next tick
    trace.push_back("starter:done");
}

// If the inner routine were also ticked in the pass that started it, its zero-second wait would
// end at once and "inner:after0" would already appear after the first frame.
TEST_F(RoutineTest, RoutineStartedDuringTickIsFirstTickedOnTheNextOne) {
    scheduler.Start(Starter(scheduler, trace));
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"inner:start", "starter:done"}));
    Frame();
    EXPECT_EQ(trace.back(), "inner:after0");
}

// Records real time whichever clock was waited on, so results at different time scales can be
// compared directly. The time is held by reference and must be the loop's live clock, not a copy.
Routine Timed(double& doneAt, const GameTime& time, bool realtime, double seconds) {
    if (realtime) {
        co_await WaitRealtime{seconds};
    } else {
        co_await WaitSeconds{seconds};
    }
    doneAt = time.unscaledTime;
}

TEST(RoutineClock, ScaledWaitsFollowTimeScaleRealtimeWaitsDoNot) {
    struct Case {
        float timeScale;
        bool realtime;
        double expectedRealSeconds;  // -1: never within the run
    };
    // A scaled wait of 1 s takes 1 / scale real seconds: 0.5 at scale 2, and no end at scale 0,
    // where doneAt keeps its initial -1. Real-time waits take 1 s at either scale.
    const Case cases[] = {
        {1, false, 1.0}, {2, false, 0.5}, {0, false, -1}, {0, true, 1.0}, {2, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " realtime " << c.realtime);
        FrameLoop loop;
        RoutineScheduler scheduler;
        loop.SetEarlyUpdate([&](const GameTime& t) { scheduler.Tick(t); });
        loop.SetTimeScale(c.timeScale);
        double doneAt = -1;
        scheduler.Start(Timed(doneAt, loop.Time(), c.realtime, 1.0));
        // 180 frames of 1/60 s make 3 s, well past the longest finite wait in the table.
        loop.StepFrames(180);
        EXPECT_NEAR(doneAt, c.expectedRealSeconds, 1e-4);
    }
}

TEST_F(RoutineTest, WaitEndsOnTheFrameThatReachesItsTime) {
    FrameLoop loop;
    loop.SetEarlyUpdate([&](const GameTime& t) { scheduler.Tick(t); });
    double doneAt = -1;
    scheduler.Start(Timed(doneAt, loop.Time(), false, 0.05));
    // Two frames reach only about 0.033 s, short of 0.05 s.
    loop.StepFrames(2);
    EXPECT_EQ(doneAt, -1);
    loop.StepFrames(1);  // 3 × 1/60 = 0.05 despite float rounding
    EXPECT_NEAR(doneAt, 0.05, 1e-6);
}

// The guard is created when the body first runs and destroyed with the frame, so alive tells
// whether the frame exists and resumed whether the wait was ever passed.
Routine Guarded(int& alive, int& resumed) {
    Alive guard(alive);
    co_await WaitSeconds{1};
    ++resumed;
}

TEST_F(RoutineTest, StoppedRoutineIsDestroyedAndNeverResumed) {
    int alive = 0, resumed = 0;
    RoutineHandle h = scheduler.Start(Guarded(alive, resumed));
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    EXPECT_EQ(alive, 0);  // frame gone at once, not at the next tick
    EXPECT_FALSE(h.IsRunning());
    // 20 frames are 2 s, twice the wait, so a routine that was still scheduled would have resumed
    // by now.
    Frames(20);
    EXPECT_EQ(resumed, 0);
    h.Stop();  // a second stop is harmless
}

// An owner whose routines touch its members: destroying it mid-wait must not resume them.
struct Owner {
    explicit Owner(RoutineScheduler& s, int& alive) : alive(alive), routines(s) {}
    // A member coroutine keeps only the this pointer in its frame, so the frame has to be
    // destroyed before the Owner it points to.
    Routine Count() {
        Alive guard(alive);
        for (;;) {
            co_await WaitSeconds{0.5};
            ++ticks;
        }
    }
    int ticks = 0;
    int& alive;
    RoutineGroup routines;  // last member: destroyed first
};

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    int alive = 0;
    auto owner = std::make_unique<Owner>(scheduler, alive);
    owner->routines.Start(owner->Count());
    owner->routines.Start(owner->Count());
    Frames(5);  // 0.5 s
    // Both routines reach their first 0.5 s on the fifth frame and add one each.
    EXPECT_EQ(owner->ticks, 2);
    EXPECT_EQ(owner->routines.RunningCount(), 2u);
    owner.reset();
    EXPECT_EQ(alive, 0);
    Frames(10);  // under ASan a resume into the freed owner would be reported
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(RoutineTest, GroupStopAllLeavesOtherRoutinesAlone) {
    int alive = 0, resumed = 0;
    // Declared after the counters so that it is destroyed before them. The routine started at the
    // end is still waiting then, and its guard must lower a counter that still exists.
    RoutineGroup group(scheduler);
    group.Start(Guarded(alive, resumed));
    RoutineHandle outside = scheduler.Start(Guarded(alive, resumed));
    group.StopAll();
    EXPECT_EQ(group.RunningCount(), 0u);
    EXPECT_TRUE(outside.IsRunning());
    Frames(10);
    // One and not two: after 1 s only the outside routine was left to resume.
    EXPECT_EQ(resumed, 1);
    // The group stays usable after StopAll.
    group.Start(Guarded(alive, resumed));
    EXPECT_EQ(group.RunningCount(), 1u);
}

Routine Leaf(int& alive, std::vector<std::string>& trace) {
    Alive guard(alive);
    trace.push_back("leaf:start");
    co_await WaitSeconds{1};
    trace.push_back("leaf:end");
}

Routine Middle(int& alive, std::vector<std::string>& trace) {
    Alive guard(alive);
    // Awaiting a routine runs it as a child of this one. The parent continues in the same tick in
    // which the child ends.
    co_await Leaf(alive, trace);
    trace.push_back("middle:after-leaf");
    co_await WaitFrames{1};
    trace.push_back("middle:end");
}

Routine Top(int& alive, std::vector<std::string>& trace) {
    Alive guard(alive);
    co_await Middle(alive, trace);
    trace.push_back("top:end");
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirParents) {
    int alive = 0;
    scheduler.Start(Top(alive, trace));
    // Start goes straight down through all three levels to the leaf's wait, so three guards exist
    // before any tick.
    EXPECT_EQ(alive, 3);
    Frames(11);  // the leaf ends at 1 s, the middle one frame later
    EXPECT_EQ(trace, (std::vector<std::string>{"leaf:start", "leaf:end", "middle:after-leaf", "middle:end",
                                               "top:end"}));
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StoppingTheParentDestroysNestedRoutines) {
    int alive = 0;
    RoutineHandle h = scheduler.Start(Top(alive, trace));
    // 0.3 s in, the leaf is still in the middle of its 1 s wait and both parents are suspended on
    // their children.
    Frames(3);
    h.Stop();
    EXPECT_EQ(alive, 0);
    Frames(20);
    EXPECT_EQ(trace, (std::vector<std::string>{"leaf:start"}));
}

Routine Quick(std::vector<std::string>& trace) {
    trace.push_back("quick");
    // This co_return is what makes the function a coroutine, as it has no wait.
    co_return;
}

Routine CallsQuick(std::vector<std::string>& trace) {
    co_await Quick(trace);  // finishes without suspending: the parent just carries on
    trace.push_back("after-quick");
}

TEST_F(RoutineTest, NestedRoutineThatNeverWaitsCompletesSynchronously) {
    RoutineHandle h = scheduler.Start(CallsQuick(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"quick", "after-quick"}));
    // The whole chain finished inside Start, so the handle was never seen running.
    EXPECT_FALSE(h.IsRunning());
}

// The handle is a reference because it is assigned only after this routine has started. A copy
// would still be the empty handle.
Routine StopsOther(RoutineHandle& other, std::vector<std::string>& trace) {
    co_await WaitFrames{1};
    other.Stop();
    trace.push_back("stopped-other");
}

TEST_F(RoutineTest, ARoutineMayStopAnother) {
    int alive = 0, resumed = 0;
    RoutineHandle victim;
    scheduler.Start(StopsOther(victim, trace));
    victim = scheduler.Start(Guarded(alive, resumed));  // later in the tick order
    Frames(20);
    EXPECT_EQ(trace, (std::vector<std::string>{"stopped-other"}));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(resumed, 0);
}

// Stops its own group while running: it finishes its current step, then is gone.
struct SelfStopper {
    explicit SelfStopper(RoutineScheduler& s) : routines(s) {}
    Routine Run(int& alive, std::vector<std::string>& trace) {
        Alive guard(alive);
        co_await WaitFrames{1};
        routines.StopAll();
        trace.push_back("after-stop");
        // Creating the Leaf does not run its body, and the await ends the stopped routine instead
        // of starting it, so "leaf:start" is missing from the trace.
        co_await Leaf(alive, trace);  // not started: the routine is already stopped
        trace.push_back("unreachable");
    }
    RoutineGroup routines;
};

TEST_F(RoutineTest, RoutineStoppingItsOwnGroupEndsAtItsNextAwait) {
    int alive = 0, resumed = 0;
    SelfStopper owner(scheduler);
    RoutineHandle self = owner.routines.Start(owner.Run(alive, trace));
    RoutineHandle sibling = owner.routines.Start(Guarded(alive, resumed));
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"after-stop"}));
    EXPECT_FALSE(self.IsRunning());
    EXPECT_FALSE(sibling.IsRunning());
    // Covers both guards: the sibling's went in StopAll, the routine's own once it reached the
    // await.
    EXPECT_EQ(alive, 0);
    Frames(20);
    EXPECT_EQ(resumed, 0);
}

// A free function on purpose of the test's lifetimes: after the reset it uses only the trace,
// which belongs to the test and not to the deleted owner. The owner pointer is a reference to the
// test's variable.
Routine DeletesOwner(std::unique_ptr<Owner>& owner, std::vector<std::string>& trace) {
    co_await WaitFrames{1};
    owner.reset();  // the group holding this very routine goes away
    trace.push_back("owner-deleted");
    co_await WaitFrames{1};
    trace.push_back("unreachable");
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnerIsSafe) {
    int alive = 0;
    auto owner = std::make_unique<Owner>(scheduler, alive);
    owner->routines.Start(DeletesOwner(owner, trace));
    owner->routines.Start(owner->Count());
    Frames(10);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"owner-deleted"}));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

Routine Throws(int& alive) {
    Alive guard(alive);
    // The wait moves the throw out of Start and into a tick when the routine is started directly.
    co_await WaitFrames{1};
    throw std::runtime_error("bottle jammed");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineWithAnErrorLine) {
    log::Capture capture;
    int alive = 0, resumed = 0;
    RoutineHandle bad = scheduler.Start(Throws(alive));
    RoutineHandle good = scheduler.Start(Guarded(alive, resumed));
    Frames(10);
    EXPECT_TRUE(capture.Has(log::Level::Error, "A routine stopped with an exception: bottle jammed"));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(resumed, 1);
    // Unwinding destroyed the guard of the throwing routine, and the other one ended normally.
    EXPECT_EQ(alive, 0);
}

Routine CatchesChild(int& alive, std::vector<std::string>& trace) {
    try {
        co_await Throws(alive);
    } catch (const std::runtime_error& e) {
        trace.push_back(std::string("caught:") + e.what());
    }
    // Placed after the try block because C++ does not allow co_await inside a catch handler.
    co_await WaitFrames{1};
    trace.push_back("parent:end");
}

TEST_F(RoutineTest, NestedExceptionComesOutOfTheParentsAwait) {
    log::Capture capture;
    int alive = 0;
    scheduler.Start(CatchesChild(alive, trace));
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"caught:bottle jammed", "parent:end"}));
    // The parent handled the exception, so it never reached the scheduler as a failure and no
    // error line is written.
    EXPECT_EQ(capture.Count(log::Level::Error), 0);
    EXPECT_EQ(alive, 0);
}

Routine UntilFlag(const bool& flag, std::vector<std::string>& trace) {
    // The predicate reads the test's own variable through a reference, so changing the flag
    // between frames is seen the next time it is asked.
    co_await WaitUntil{[&flag] { return flag; }};
    trace.push_back("flag");
}

TEST_F(RoutineTest, WaitUntilIsAskedFromTheNextTick) {
    bool flag = true;
    scheduler.Start(UntilFlag(flag, trace));
    EXPECT_TRUE(trace.empty());  // already true, but it still waits for a tick
    Frame();
    EXPECT_EQ(trace.size(), 1u);

    flag = false;
    scheduler.Start(UntilFlag(flag, trace));
    Frames(5);
    EXPECT_EQ(trace.size(), 1u);
    flag = true;
    Frame();
    EXPECT_EQ(trace.size(), 2u);
}

// The g++ 12 pitfall: a predicate owning a shared_ptr, named before the co_await. Under
// ASan a double destruction of the closure shows as a use-after-free here.
Routine OwningPredicate(std::shared_ptr<int> counter, std::vector<std::string>& trace) {
    // Copies of this closure share one integer, so the count goes on whichever copy is asked. From
    // 0, the third question gives 3 and ends the wait, which makes the label "owned-3".
    auto reached = [counter] { return ++*counter >= 3; };
    co_await WaitUntil{reached};
    std::string label = "owned-" + std::to_string(*counter);
    auto sameLabel = [label] { return label.size() > 2; };
    co_await WaitUntil{sameLabel};
    trace.push_back(label);
}

TEST_F(RoutineTest, PredicateOwningValuesIsDestroyedExactlyOnce) {
    auto counter = std::make_shared<int>(0);
    scheduler.Start(OwningPredicate(counter, trace));
    RoutineHandle stopped = scheduler.Start(OwningPredicate(counter, trace));
    stopped.Stop();  // its closure copy goes with the frame
    Frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"owned-3"}));
    // Only the test's own pointer is left. A frame or closure that was never destroyed would keep
    // the count higher.
    EXPECT_EQ(counter.use_count(), 1);
}

Routine StopsItselfInPredicate(RoutineHandle& self, int& alive, std::vector<std::string>& trace) {
    Alive guard(alive);
    // The predicate is first asked on a tick, after Start has returned and self has been assigned.
    // Returning true after the stop must not resume the routine.
    co_await WaitUntil{[&self] {
        self.Stop();
        return true;
    }};
    trace.push_back("unreachable");
}

Routine ThrowingPredicate(std::vector<std::string>& trace) {
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // as void, which is no condition.
    co_await WaitUntil{[]() -> bool { throw std::logic_error("no such tap"); }};
    trace.push_back("unreachable");
}

TEST_F(RoutineTest, PredicateMayStopItsRoutineOrThrow) {
    log::Capture capture;
    int alive = 0;
    RoutineHandle self;
    self = scheduler.Start(StopsItselfInPredicate(self, alive, trace));
    RoutineHandle throwing = scheduler.Start(ThrowingPredicate(trace));
    Frames(3);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_FALSE(throwing.IsRunning());
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            "A routine's wait condition threw; the routine is stopped: no such tap"));
}

Routine Restarting(RoutineGroup& group, int& runs) {
    co_await WaitSeconds{0.2};
    ++runs;
    // The replacement joins the group while this run is still finishing, so for a moment the group
    // holds both.
    if (runs < 5) group.Start(Restarting(group, runs));  // the game's loops restart themselves
}

TEST_F(RoutineTest, SelfRestartingRoutineLeavesNoResidue) {
    int runs = 0;
    RoutineGroup group(scheduler);
    group.Start(Restarting(group, runs));
    // Five waits of 0.2 s need about 1 s; 20 frames give 2 s, leaving time for an unwanted sixth
    // run to show.
    Frames(20);
    EXPECT_EQ(runs, 5);
    EXPECT_EQ(group.RunningCount(), 0u);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST(RoutineLifetime, DestroyingTheSchedulerDestroysItsFrames) {
    int alive = 0, resumed = 0;
    RoutineHandle h;
    {
        RoutineScheduler scheduler;
        // Destroyed before the scheduler, so its own routine is stopped by the group and the other
        // is left for the scheduler to destroy.
        RoutineGroup group(scheduler);
        h = group.Start(Guarded(alive, resumed));
        scheduler.Start(Guarded(alive, resumed));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
    // The handle has outlived its scheduler and must still answer, and the stop below must have no
    // effect.
    EXPECT_FALSE(h.IsRunning());
    h.Stop();
}

TEST(RoutineLifetime, UnstartedRoutineIsSimplyDestroyed) {
    int alive = 0, resumed = 0;
    { Routine r = Guarded(alive, resumed); }  // lazily created: its body never ran
    EXPECT_EQ(alive, 0);
    RoutineScheduler scheduler;
    log::Capture capture;
    Routine empty;
    // A default-made Routine holds no coroutine. Start accepts it, returns a handle that is not
    // running and logs one error.
    EXPECT_FALSE(scheduler.Start(std::move(empty)).IsRunning());
    EXPECT_EQ(capture.Count(log::Level::Error), 1);
}

}  // namespace
}  // namespace qm

// Timed waits chained one after another keep their pace whatever the frame length: the next
// wait starts from when the previous one should have ended, not from the frame that saw it end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/frame_loop.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/routine/wait.h"

namespace qm {
namespace {

Routine Every(double seconds, int& count) {
    for (;;) {
        co_await WaitSeconds{seconds};
        ++count;
    }
}

TEST(RoutineCarry, ARepeatingWaitKeepsItsPaceAtAnyFrameLengthAndTimeScale) {
    struct Case {
        double wait;
        float frame;
        float scale;
    };
    const Case cases[] = {
        {0.5, 1 / 60.0f, 1},   {0.5, 1 / 60.0f, 10},
        {0.5, 1 / 60.0f, 100}, {0.02, 1 / 60.0f, 100},  // dozens of waits inside one frame
        {0.3, 0.1f, 7},                                 // the longest frame the loop allows
    };
    constexpr double kGameSeconds = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wait " << c.wait << " frame " << c.frame << " scale " << c.scale);
        FrameLoop loop;
        RoutineScheduler scheduler;
        loop.SetEarlyUpdate([&](const GameTime& t) { scheduler.Tick(t); });
        loop.SetTimeScale(c.scale);
        int count = 0;
        scheduler.Start(Every(c.wait, count));
        while (loop.Time().time < kGameSeconds - 1e-9)
            loop.Advance(c.frame);
        EXPECT_NEAR(count, std::floor(loop.Time().time / c.wait + 1e-6), 1);
    }
}

Routine Chain(std::vector<std::string>& trace, const GameTime& time, bool realtimeSecond) {
    co_await WaitSeconds{1};
    trace.push_back("1s@" + std::to_string(time.frameCount));
    if (realtimeSecond) {
        co_await WaitRealtime{0.2};
    } else {
        co_await WaitSeconds{0.2};
    }
    trace.push_back("0.2s@" + std::to_string(time.frameCount));
    co_await WaitSeconds{0};
    trace.push_back("0s@" + std::to_string(time.frameCount));
}

TEST(RoutineCarry, OnlyATimedWaitOnTheSameClockTakesTheOvershoot) {
    struct Case {
        bool realtimeSecond;
        std::vector<std::string> expected;
    };
    // Frames of 0.75 s: the 1 s wait ends on frame 2, 0.5 s late. A 0.2 s scaled wait is covered
    // by that and ends on the same frame; a real-time one, or a wait of 0, starts afresh.
    const Case cases[] = {
        {false, {"1s@2", "0.2s@2", "0s@3"}},
        {true, {"1s@2", "0.2s@3", "0s@4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realtimeSecond ? "real-time second wait" : "scaled second wait");
        FrameLoop loop;
        RoutineScheduler scheduler;
        loop.SetMaxFrameDelta(1);
        loop.SetEarlyUpdate([&](const GameTime& t) { scheduler.Tick(t); });
        std::vector<std::string> trace;
        scheduler.Start(Chain(trace, loop.Time(), c.realtimeSecond));
        loop.StepFrames(5, 0.75f);
        EXPECT_EQ(trace, c.expected);
    }
}

Routine Tiny(int& count) {
    for (;;) {
        co_await WaitSeconds{1e-9};
        ++count;
    }
}

TEST(RoutineCarry, ATinyRepeatingWaitCatchesUpInBoundedSteps) {
    RoutineScheduler scheduler;
    int count = 0;
    scheduler.Start(Tiny(count));
    GameTime time;
    time.deltaTime = time.unscaledDeltaTime = 1;
    scheduler.Tick(time);  // a second of billionths: bounded work per tick, the rest owed
    const int first = count;
    EXPECT_GT(first, 1);
    EXPECT_LT(first, 100000);
    scheduler.Tick(time);
    EXPECT_GT(count, first);
}

}  // namespace
}  // namespace qm

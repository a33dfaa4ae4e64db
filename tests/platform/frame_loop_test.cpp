/*
 * Drives FrameLoop with chosen frame lengths and checks how they become fixed steps and updates. A
 * frame runs the early update, then as many 0.02 s steps as the accumulated game time allows, then
 * the update. Time scale and the cap on long frames affect game time only, while unscaled time
 * follows the real frame length. Recorder collects the calls for comparison.
 */
#include "platform/app/frame_loop.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qm {
namespace {

// Records which frame each fixed step ran in and the times each callback saw.
struct Recorder {
    FrameLoop loop;
    std::vector<std::int64_t> fixedFrames;
    std::vector<GameTime> fixedTimes;
    std::vector<GameTime> frames;
    std::vector<char> order;

    // The callbacks capture `this`, so a Recorder must stay where it was built: in a copy or a
    // moved object they would still write to the old one.
    Recorder() {
        loop.SetEarlyUpdate([this](const GameTime&) { order.push_back('e'); });
        loop.SetFixedUpdate([this](const GameTime& t) {
            order.push_back('f');
            fixedFrames.push_back(t.frameCount);
            fixedTimes.push_back(t);
        });
        loop.SetUpdate([this](const GameTime& t) {
            order.push_back('u');
            frames.push_back(t);
        });
    }
};

TEST(FrameLoop, FixedStepsAccumulateAcrossFrames) {
    Recorder r;
    r.loop.StepFrames(3, 1.0f / 60.0f);
    // 1/60, 2/60 (passes 0.02), 3/60 = 0.05 (passes 0.04).
    EXPECT_EQ(r.fixedFrames, (std::vector<std::int64_t>{2, 3}));
    ASSERT_EQ(r.fixedTimes.size(), 2u);
    EXPECT_FLOAT_EQ(r.fixedTimes[0].deltaTime, GameTime::kFixedStep);
    // A fixed step sees its own time, 0.02, and not that of the frame it runs in, which is already
    // at 2/60.
    EXPECT_NEAR(r.fixedTimes[0].time, 0.02, 1e-9);
    EXPECT_NEAR(r.fixedTimes[1].time, 0.04, 1e-9);
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[2].frameCount, 3);
    EXPECT_NEAR(r.frames[2].time, 0.05, 1e-6);
}

TEST(FrameLoop, EarlyUpdateThenFixedStepsThenUpdate) {
    Recorder r;
    r.loop.StepFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(std::string(r.order.begin(), r.order.end()),
              "eu"
              "efu"
              "efu");
}

TEST(FrameLoop, ExactStepFramesRunOneStepEach) {
    Recorder r;
    r.loop.StepFrames(50, 0.02f);
    // The frame length equals the step, so a rounding error in the accumulator would show up as a
    // lost or doubled step.
    EXPECT_EQ(r.loop.FixedStepCount(), 50);
}

TEST(FrameLoop, TimeScaleZeroPausesGameTimeOnly) {
    Recorder r;
    r.loop.SetTimeScale(0);
    r.loop.StepFrames(10, 0.05f);
    EXPECT_EQ(r.loop.FixedStepCount(), 0);
    EXPECT_EQ(r.frames.size(), 10u);  // updates still run while paused
    EXPECT_EQ(r.loop.Time().time, 0.0);
    EXPECT_EQ(r.loop.Time().deltaTime, 0.0f);
    EXPECT_NEAR(r.loop.Time().unscaledTime, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(r.loop.Time().unscaledDeltaTime, 0.05f);
    EXPECT_EQ(r.loop.Time().timeScale, 0.0f);
}

TEST(FrameLoop, TimeScaleTwoDoublesGameTimeAndFixedSteps) {
    Recorder r;
    r.loop.SetTimeScale(2);
    r.loop.StepFrames(60, 1.0f / 60.0f);
    EXPECT_NEAR(r.loop.Time().time, 2.0, 1e-4);
    EXPECT_NEAR(r.loop.Time().unscaledTime, 1.0, 1e-4);
    // 60 frames of 1/60 s at scale 2 make 2 s of game time, and 2 / 0.02 is 100.
    EXPECT_EQ(r.loop.FixedStepCount(), 100);
    // Fixed steps stay 0.02 s of game time; there are just more of them.
    EXPECT_FLOAT_EQ(r.fixedTimes.back().deltaTime, GameTime::kFixedStep);
}

TEST(FrameLoop, TimeScaleChangeAppliesFromNextFrame) {
    Recorder r;
    // Replaces the Recorder's own update callback, so this one has to fill `frames` itself. The
    // scale set during frame 1 leaves that frame's 0.1 s alone and gives frame 2 a delta of 0.
    r.loop.SetUpdate([&](const GameTime& t) {
        r.frames.push_back(t);
        if (t.frameCount == 1) r.loop.SetTimeScale(0);
    });
    r.loop.StepFrames(2, 0.1f);
    EXPECT_FLOAT_EQ(r.frames[0].deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(r.frames[1].deltaTime, 0.0f);
}

TEST(FrameLoop, HitchIsCappedForGameTimeButNotRealTime) {
    Recorder r;
    r.loop.Advance(5.0f);
    EXPECT_FLOAT_EQ(r.loop.Time().deltaTime, FrameLoop::kDefaultMaxFrameDelta);
    EXPECT_FLOAT_EQ(r.loop.Time().unscaledDeltaTime, 5.0f);
    EXPECT_EQ(r.loop.FixedStepCount(), 5);  // 0.1 s worth, not 250
}

TEST(FrameLoop, BadInputIsHarmless) {
    Recorder r;
    r.loop.SetTimeScale(-1);
    r.loop.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(r.loop.TimeScale(), 1.0f);
    r.loop.Advance(-3.0f);
    r.loop.Advance(std::numeric_limits<float>::infinity());
    // Negative and infinite lengths still count as frames, but they add no time.
    EXPECT_EQ(r.loop.Time().frameCount, 2);
    EXPECT_EQ(r.loop.Time().time, 0.0);
    EXPECT_EQ(r.loop.Time().unscaledTime, 0.0);
}

TEST(FrameLoop, NestedAdvanceIsIgnored) {
    FrameLoop loop;
    int updates = 0;
    // Without the guard this call would start another frame, whose update would call Advance
    // again, without end.
    loop.SetUpdate([&](const GameTime&) {
        ++updates;
        loop.Advance(0.1f);
    });
    loop.Advance(0.1f);
    EXPECT_EQ(updates, 1);
    loop.Advance(0.1f);  // the guard was released
    EXPECT_EQ(updates, 2);
}

}  // namespace
}  // namespace qm

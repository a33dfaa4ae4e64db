// The window's frame pacing, on a simulated clock: frames that nothing holds are held to 60
// a second on average, frames a 60 Hz display already holds are left alone, a long frame is
// not followed by a burst of short ones.
#include "platform/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qm {
namespace {

struct PacedRun {
    std::vector<double> starts;
    double FramesPerSecond(std::size_t from) const {
        return static_cast<double>(starts.size() - 1 - from) / (starts.back() - starts[from]);
    }
};

// Frames that each take `work` seconds (the frame `hitchAt` takes `hitch`); with `vsync` the
// present then blocks until the next 60 Hz refresh, as a display that really waits does.
PacedRun Simulate(FramePacer& pacer, int frames, double work, bool vsync = false, int hitchAt = -1,
                  double hitch = 0) {
    PacedRun run;
    double now = 0;
    for (int i = 0; i < frames; ++i) {
        // A sleep rounds up to whole milliseconds, as SDL_Delay does.
        now += std::ceil(pacer.SleepBefore(now) * 1000) / 1000;
        run.starts.push_back(now);
        now += i == hitchAt ? hitch : work;
        if (vsync) now = std::ceil(now * 60 - 1e-9) / 60;
    }
    return run;
}

TEST(FramePacer, HoldsFramesThatNothingHoldsToSixtyASecond) {
    struct Case {
        const char* name;
        double firstWork, laterWork;  // a slow start must not hide fast frames later
    };
    const Case cases[] = {{"fast from the start", 0.003, 0.003}, {"fast after a slow start", 0.03, 0.003}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        Simulate(pacer, 100, c.firstWork);
        EXPECT_EQ(pacer.Pacing(), c.firstWork < FramePacer::kFastestDisplayInterval);
        PacedRun later = Simulate(pacer, 600, c.laterWork);
        EXPECT_TRUE(pacer.Pacing());
        // Once pacing, 60 a second (unpaced they would run at 333).
        EXPECT_NEAR(later.FramesPerSecond(2 * FramePacer::kWindow), 60.0, 0.1);
    }
}

TEST(FramePacer, LeavesADisplayThatWaitsAlone) {
    FramePacer pacer;
    PacedRun run = Simulate(pacer, 300, 0.002, true);
    EXPECT_FALSE(pacer.Pacing());
    EXPECT_NEAR(run.FramesPerSecond(0), 60.0, 0.1);

    FramePacer off(false);
    Simulate(off, 300, 0.001);
    EXPECT_FALSE(off.Pacing());
    EXPECT_EQ(off.SleepBefore(10.0), 0);
}

TEST(FramePacer, ALongFrameIsNotMadeUpWithABurstOfShortOnes) {
    FramePacer pacer;
    const int hitchAt = 2 * FramePacer::kWindow + 60;
    PacedRun run = Simulate(pacer, hitchAt + 30, 0.002, false, hitchAt, 0.25);
    ASSERT_TRUE(pacer.Pacing());
    int shortGaps = 0;
    for (int i = hitchAt + 1; i + 1 < static_cast<int>(run.starts.size()); ++i)
        shortGaps += run.starts[i + 1] - run.starts[i] < 1.0 / 60 - 0.002 ? 1 : 0;
    EXPECT_EQ(shortGaps, 0);
}

}  // namespace
}  // namespace qm

// The window's frame pacing, on a simulated clock: presents that do not wait are held to 60
// frames per second on average, presents that wait are left alone, a long frame is not
// followed by a burst of short ones.
#include "platform/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qm {
namespace {

// Runs `frames` frames that each take `work` seconds of drawing and `present` seconds of
// presenting (the first `hitchAt` frame takes `hitch` instead); returns the frames' starts.
struct PacedRun {
    std::vector<double> starts;
    double FramesPerSecond() const { return (starts.size() - 1) / (starts.back() - starts.front()); }
};

PacedRun Simulate(FramePacer& pacer, int frames, double work, double present, int hitchAt = -1,
                  double hitch = 0) {
    PacedRun run;
    double now = 0;
    for (int i = 0; i < frames; ++i) {
        // A sleep rounds up to whole milliseconds, as SDL_Delay does.
        now += std::ceil(pacer.SleepBefore(now) * 1000) / 1000;
        run.starts.push_back(now);
        now += i == hitchAt ? hitch : work;
        now += present;
        pacer.OnPresent(present);
    }
    return run;
}

TEST(FramePacer, HoldsPresentsThatDoNotWaitToSixtyFramesASecond) {
    FramePacer pacer;
    PacedRun run = Simulate(pacer, 600, 0.003, 0.0005);
    EXPECT_FALSE(pacer.Probing());
    EXPECT_FALSE(pacer.PresentsWait());
    // Past the probe the frames keep the schedule: 60 a second (uncapped they would run at 285).
    run.starts.erase(run.starts.begin(), run.starts.begin() + FramePacer::kProbePresents);
    EXPECT_NEAR(run.FramesPerSecond(), 60.0, 0.1);
}

TEST(FramePacer, LeavesPresentsThatWaitForTheDisplayAlone) {
    FramePacer pacer;
    Simulate(pacer, 100, 0.002, 0.0147);
    EXPECT_TRUE(pacer.PresentsWait());
    EXPECT_EQ(pacer.SleepBefore(10.0), 0);

    FramePacer off(false);
    Simulate(off, 100, 0.001, 0.0001);
    EXPECT_EQ(off.SleepBefore(10.0), 0);
}

TEST(FramePacer, ALongFrameIsNotMadeUpWithABurstOfShortOnes) {
    FramePacer pacer;
    const int hitchAt = FramePacer::kProbePresents + 60;
    PacedRun run = Simulate(pacer, hitchAt + 30, 0.002, 0.0005, hitchAt, 0.25);
    int shortGaps = 0;
    for (int i = hitchAt + 1; i + 1 < static_cast<int>(run.starts.size()); ++i)
        shortGaps += run.starts[i + 1] - run.starts[i] < 1.0 / 60 - 0.002 ? 1 : 0;
    EXPECT_EQ(shortGaps, 0);
}

}  // namespace
}  // namespace qm

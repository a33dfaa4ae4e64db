/*
 * Turns each frame's real seconds into scaled game time and hands both to the callbacks. Advance
 * caps and scales the time, adds it to an accumulator and pays that off in fixed steps between the
 * early update and the update. The setters only store values that a later frame reads, and
 * StepFrames repeats Advance.
 */
#include "platform/app/frame_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace qm {
namespace {
// Frame times arrive as floats; summing them may land a hair under a step boundary that a
// person would call exact (three frames of 1/60 s make 0.05 s).
constexpr double kStepTolerance = 1e-7;
}  // namespace

void FrameLoop::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        log::Warningf("Time scale {} refused; keeping {}", scale, timeScale_);
        return;
    }
    timeScale_ = scale;
}

void FrameLoop::SetMaxFrameDelta(float seconds) {
    // With at least one fixed step allowed, a capped frame at scale 1 still owes a step.
    if (!std::isfinite(seconds) || seconds < GameTime::kFixedStep) {
        log::Warningf("Max frame delta {} refused; keeping {}", seconds, maxFrameDelta_);
        return;
    }
    maxFrameDelta_ = seconds;
}

void FrameLoop::Advance(float realSeconds) {
    if (advancing_) {
        log::Error("FrameLoop::Advance called from inside a frame; ignored");
        return;
    }
    advancing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{advancing_};  // a throwing callback must not wedge the loop
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;

    ++time_.frameCount;
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime += realSeconds;
    time_.timeScale = timeScale_;
    // The cap comes before the scale: a 0.5 s hitch at cap 0.1 and scale 2 gives 0.2 s, ten fixed
    // steps.
    time_.deltaTime = std::min(realSeconds, maxFrameDelta_) * timeScale_;
    time_.frameDeltaTime = time_.deltaTime;
    time_.time += time_.deltaTime;

    if (earlyUpdate_) earlyUpdate_(time_);

    const double step = GameTime::kFixedStep;
    fixedAccumulator_ += time_.deltaTime;
    while (fixedAccumulator_ + kStepTolerance >= step) {
        // The tolerance can let a step run a hair early, so the remainder is kept from going
        // negative.
        fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - step);
        fixedTime_ += step;
        ++fixedStepCount_;
        if (fixedUpdate_) {
            GameTime fixed = time_;
            fixed.deltaTime = GameTime::kFixedStep;
            fixed.time = fixedTime_;
            fixedUpdate_(fixed);
        }
    }

    if (update_) update_(time_);
}

void FrameLoop::StepFrames(int count, float realSeconds) {
    for (int i = 0; i < count; ++i)
        Advance(realSeconds);
}

}  // namespace qm

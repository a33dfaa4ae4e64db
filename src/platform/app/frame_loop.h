#pragma once
// Drives one scene's clock: each Advance(realSeconds) is one frame. It fills a GameTime,
// runs the fixed steps owed to the scaled time so far, then the frame's update.
//
// Order inside a frame:
//   1. early update  (tween manager, then routine scheduler: they see this frame's time
//                     first, so anything started later in the frame counts from the next one)
//   2. fixed updates (zero or more, each 0.02 s of scaled time)
//   3. update
//
// A long hitch (a debugger stop, a slow load) is capped at MaxFrameDelta() of game time, so
// it cannot snowball into hundreds of catch-up fixed steps. Real (unscaled) time is not
// capped: real-time waits stay true to the wall clock.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/app/game_time.h"

namespace qm {

class FrameLoop {
public:
    using Callback = std::function<void(const GameTime&)>;

    static constexpr float kDefaultMaxFrameDelta = 0.1f;
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    void SetEarlyUpdate(Callback callback) { earlyUpdate_ = std::move(callback); }
    void SetFixedUpdate(Callback callback) { fixedUpdate_ = std::move(callback); }
    void SetUpdate(Callback callback) { update_ = std::move(callback); }

    // 0 pauses game time (fixed steps stop, scaled waits hold); unscaled time runs on.
    // Takes effect from the next frame; a negative or non-finite scale is refused.
    void SetTimeScale(float scale);
    float TimeScale() const { return timeScale_; }

    // The most real time one frame may add to game time.
    void SetMaxFrameDelta(float seconds);
    float MaxFrameDelta() const { return maxFrameDelta_; }

    // One frame that took `realSeconds` (negative or non-finite counts as 0).
    void Advance(float realSeconds);
    // Headless stepping: `count` frames of `realSeconds` each.
    void StepFrames(int count, float realSeconds = kHeadlessFrame);

    // The time of the frame being run, or of the last one.
    const GameTime& Time() const { return time_; }
    std::int64_t FixedStepCount() const { return fixedStepCount_; }

private:
    GameTime time_;
    float timeScale_ = 1;
    float maxFrameDelta_ = kDefaultMaxFrameDelta;
    double fixedAccumulator_ = 0;  // scaled seconds not yet simulated by a fixed step
    double fixedTime_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool advancing_ = false;
    Callback earlyUpdate_, fixedUpdate_, update_;
};

}  // namespace qm

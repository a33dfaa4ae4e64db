#pragma once
// What one frame or one fixed step knows about time. The frame loop fills it in; every
// manager's Update/FixedUpdate receives it. Nothing in the game reads a system clock.
#include <cstdint>

namespace qm {

struct GameTime {
    static constexpr float kFixedStep = 0.02f;

    float deltaTime = 0;          // scaled seconds of this frame (0 while the time scale is 0)
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float fixedDeltaTime = kFixedStep;
    // The scaled seconds of the frame (in a fixed step: of the frame the step belongs to, so
    // a step can tell that its frame spans many steps).
    float frameDeltaTime = 0;

    // A frame longer than this (a high time scale, a hitch) runs the game's per-frame
    // simulation (production, the day tick, vehicles' speed changes and look ahead, loadings)
    // in its fixed steps instead, interleaved with the physics as at x1, so trucks, boxes and
    // payments follow one another in the same order at any speed.
    static constexpr float kLongestSimulationFrame = 1.5f * kFixedStep;
    static bool SimulatesInSteps(float frameSeconds) { return frameSeconds > kLongestSimulationFrame; }
    bool SimulatesInSteps() const { return SimulatesInSteps(frameDeltaTime); }
    float timeScale = 1;
    double time = 0;          // scaled seconds since the scene started
    double unscaledTime = 0;  // real seconds since the scene started
    std::int64_t frameCount = 0;
};

}  // namespace qm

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
    float timeScale = 1;
    double time = 0;          // scaled seconds since the scene started
    double unscaledTime = 0;  // real seconds since the scene started
    std::int64_t frameCount = 0;
};

}  // namespace qm

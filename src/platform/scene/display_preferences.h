#pragma once
// How the player wants the screen to behave, read by every label and every effect, on both
// canvases, so it is process-wide (like the number culture) rather than wired into each.
//
//   textScale      labels are drawn up to this many times their font size, as far as their
//                  box has room (1: as designed; never smaller than designed)
//   reducedMotion  shakes, punches, bobbing pointers and camera flights are left out or
//                  replaced by a short fade
namespace qm {

struct DisplayPreferences {
    static constexpr float kLargeTextScale = 1.25f;

    float textScale = 1;
    bool reducedMotion = false;

    static const DisplayPreferences& Current();
    static void SetCurrent(const DisplayPreferences& preferences);
};

}  // namespace qm

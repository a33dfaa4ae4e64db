#include "platform/render/blur_plan.h"

#include <algorithm>
#include <cmath>

namespace qm {

BlurPlan PlanBlur(int screenWidth, int screenHeight, BlurSettings s) {
    BlurPlan plan;
    const int passes = std::clamp(s.passes, 1, 3);
    const int downRes = std::clamp(s.downRes, 0, 12);  // a shift past the size's bits means nothing
    plan.taps = std::clamp(s.iterations, 1, 8);
    plan.darkness = std::isfinite(s.darkness) ? std::clamp(s.darkness, 0.0f, 1.0f) : 1.0f;
    plan.yBlur = std::isfinite(s.yBlur) ? std::clamp(s.yBlur, 0.0f, 4.0f) : 1.0f;
    // One pass without reduction goes straight to the screen; otherwise every pass but the
    // last writes a working image (at least one), and the last pass writes the screen.
    if (passes == 1 && downRes <= 1) return plan;
    const BlurSize working{std::max(1, screenWidth >> downRes), std::max(1, screenHeight >> downRes)};
    plan.workingImages.assign(static_cast<std::size_t>(std::max(1, passes - 1)), working);
    return plan;
}

}  // namespace qm

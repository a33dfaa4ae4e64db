/*
 * Gives the share of the punch to add at a moment of the shake: half sine waves that shrink
 * linearly to nothing.
 */
#include "platform/tween/value_tween.h"

#include <algorithm>

namespace qm::tween_detail {

float PunchOffset(float progress, int vibrato, float elasticity) {
    if (!(progress > 0) || progress >= 1) return 0;
    const float swings = static_cast<float>(std::max(vibrato, 1));
    const float wave = std::sin(progress * std::numbers::pi_v<float> * swings);
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    // Vibrato 2, elasticity 0.5, progress 0.75: the wave is -1, giving 0.25 * -0.5 = -0.125.
    return (1 - progress) * (wave >= 0 ? wave : wave * back);
}

}  // namespace qm::tween_detail

#pragma once
// Easing curves: map a tween's progress 0..1 to how far along its value is. Back and
// elastic curves overshoot (values a little outside 0..1 in the middle); every curve
// starts at exactly 0 and ends at exactly 1.
namespace qm {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

// `t` is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace qm

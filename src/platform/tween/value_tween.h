#pragma once
// Tweens of one value reached through a getter and a setter, so anything can be animated
// without the tween knowing what it moves (a node's position, a label's alpha, a colour).
// Internal to the tween folder; the game creates them through TweenManager.
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

#include "platform/math.h"
#include "platform/tween/tween_state.h"

namespace qm::tween_detail {

inline float Blend(float a, float b, float t) {
    return Lerp(a, b, t);
}
inline Vec2 Blend(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vec3 Blend(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Blend(const Color& a, const Color& b, float t) {
    return Lerp(a, b, t);
}

template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Color>;
template <class T>
concept Punchable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>;

// From a start value (given, or read when the delay has passed) to an end value.
template <Tweenable T>
class ValueTween final : public TweenState {
public:
    ValueTween(TweenGetter<T> getter, TweenSetter<T> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    ValueTween(T start, T end, TweenSetter<T> setter)
        : setter_(std::move(setter)), start_(start), end_(end) {}

protected:
    void OnStart() override {
        if (getter_) start_ = getter_();
    }
    void ApplyAt(double loopTime) override {
        const float progress = duration > 0 ? static_cast<float>(loopTime / duration) : 1.0f;
        setter_(Blend(start_, end_, EaseValue(ease, progress)));
    }

private:
    TweenGetter<T> getter_;
    TweenSetter<T> setter_;
    T start_{};
    T end_;
};

// A shake in the direction of `punch` that dies away and ends exactly on the start value.
// `vibrato` is the number of swings; `elasticity` 0..1 is how far each swing goes back past
// the start (0: never, 1: as far as forward). The ease setting does not apply.
float PunchOffset(float progress, int vibrato, float elasticity);

template <Punchable T>
class PunchTween final : public TweenState {
public:
    PunchTween(TweenGetter<T> getter, TweenSetter<T> setter, T punch, int vibrato,
               float elasticity)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          punch_(punch),
          vibrato_(vibrato),
          elasticity_(elasticity) {}

protected:
    void OnStart() override { start_ = getter_(); }
    void ApplyAt(double loopTime) override {
        const float progress = duration > 0 ? static_cast<float>(loopTime / duration) : 1.0f;
        setter_(start_ + punch_ * PunchOffset(progress, vibrato_, elasticity_));
    }

private:
    TweenGetter<T> getter_;
    TweenSetter<T> setter_;
    T start_{};
    T punch_;
    int vibrato_;
    float elasticity_;
};

// Runs a callback when its delay has passed (a timer that shares the tweens' clocks).
class CallTween final : public TweenState {
public:
    explicit CallTween(TweenCallback callback) : callback_(std::move(callback)) {}

protected:
    void ApplyAt(double) override {
        if (callback_) callback_();
    }

private:
    TweenCallback callback_;
};

}  // namespace qm::tween_detail

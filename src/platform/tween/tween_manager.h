#pragma once
// Owns and plays every tween of a scene. The app ticks it once per frame, first thing in
// the frame (before the routine scheduler), so a tween made anywhere in frame N starts
// moving at frame N+1 and a routine awaiting a tween resumes in the frame it completes.
//
// Tweens reach what they move only through the getter and setter given here. A tween
// whose target may die before it ends must be tagged (SetTarget) and killed with
// KillTarget when the target goes, or hold a weak reference in its setter.
// A setter or callback that throws is logged as an error and kills its tween.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/app/game_time.h"
#include "platform/memory/block_pool.h"
#include "platform/tween/sequence_state.h"
#include "platform/tween/tween.h"
#include "platform/tween/value_tween.h"

namespace qm {

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // From the value the getter reads when the tween starts (after its delay) to `end`.
    // T is float, Vec2, Vec3 or Color; it is taken from `end`: To(get, set, 1.0f, 0.3f).
    template <tween_detail::Tweenable T>
    TweenHandle To(std::type_identity_t<TweenGetter<T>> getter,
                   std::type_identity_t<TweenSetter<T>> setter, T end, float duration) {
        return Add(Make<tween_detail::ValueTween<T>>(std::move(getter), std::move(setter), end),
                   duration);
    }

    // From `start` to `end`, whatever the value is now.
    template <tween_detail::Tweenable T>
    TweenHandle FromTo(T start, T end, float duration, std::type_identity_t<TweenSetter<T>> setter) {
        return Add(Make<tween_detail::ValueTween<T>>(start, end, std::move(setter)), duration);
    }

    // Shakes towards `punch` and back, ending on the start value (float, Vec2, Vec3).
    template <tween_detail::Punchable T>
    TweenHandle Punch(std::type_identity_t<TweenGetter<T>> getter,
                      std::type_identity_t<TweenSetter<T>> setter, T punch, float duration,
                      int vibrato = 10, float elasticity = 1) {
        return Add(Make<tween_detail::PunchTween<T>>(std::move(getter), std::move(setter), punch,
                                                                 vibrato, elasticity),
                   duration);
    }

    // Runs `callback` after `seconds` (of the tween's clock, scaled unless set otherwise).
    TweenHandle DelayedCall(float seconds, TweenCallback callback);

    SequenceHandle Sequence();

    void Tick(const GameTime& time);

    // Kills every tween tagged with `target`, inside sequences too; returns how many.
    int KillTarget(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens and sequences playing on their own (sequence members are not counted).
    std::size_t ActiveCount() const;

private:
    // Tween states come from the block pool: a tween per bottle or coin costs no heap.
    template <class State, class... Args>
    static std::shared_ptr<State> Make(Args&&... args) {
        return std::allocate_shared<State>(block_pool::Allocator<State>{}, std::forward<Args>(args)...);
    }
    TweenHandle Add(std::shared_ptr<tween_detail::TweenState> state, float duration);
    void SweepEnded();

    std::vector<std::shared_ptr<tween_detail::TweenState>> tweens_;
    bool ticking_ = false;
};

}  // namespace qm

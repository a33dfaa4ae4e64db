#pragma once
// Handles to tweens made by a TweenManager. A handle is a weak reference: it may outlive
// its tween, and every call on an ended tween does nothing.
//
// Settings are meant to be chained right after creation, before the first tick:
//     tweens.To<float>(getAlpha, setAlpha, 0.0f, 0.3f).SetEase(Ease::InQuad).OnComplete(hide);
#include <memory>

#include "platform/tween/ease.h"
#include "platform/tween/tween_state.h"

namespace qm {

enum class TweenClock {
    Scaled,    // game time: stops while the time scale is 0
    Unscaled,  // real time: windows that animate while the game is paused
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<tween_detail::TweenState> state) : state_(std::move(state)) {}

    // Not yet completed or killed.
    bool IsActive() const;
    // Stops it where it is; complete = true first jumps to the end value and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // loops = -1: endless (it then never completes unless killed with complete = true).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetClock(TweenClock clock);
    // Tag for TweenManager::KillTarget, usually the object the tween moves.
    TweenHandle& SetTarget(const void* target);
    TweenHandle& OnComplete(TweenCallback callback);

    // Seconds of one pass (for a sequence, its whole length).
    float Duration() const;

protected:
    friend class SequenceHandle;
    std::shared_ptr<tween_detail::TweenState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<tween_detail::TweenState> state_;
};

// A sequence: members placed on one timeline. Members must be fresh tweens (created this
// frame, not yet ticked); they then belong to the sequence and play on its clock (their
// own clock setting is ignored). Set a member's delay and loops before placing it: its
// length is taken when it is placed. Sequences loop only with LoopType::Restart; Yoyo on a
// sequence plays as Restart.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    using TweenHandle::TweenHandle;

    // After everything placed so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the same time as the member last placed.
    SequenceHandle& Join(const TweenHandle& tween);
    // At `position` seconds from the start of the sequence.
    SequenceHandle& Insert(float position, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(TweenCallback callback);
    SequenceHandle& InsertCallback(float position, TweenCallback callback);
};

}  // namespace qm

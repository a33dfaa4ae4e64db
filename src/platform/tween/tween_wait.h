#pragma once
// Awaiting a tween from a routine: `co_await WaitTween{handle};` resumes once the tween has
// completed or been killed (at once when it already has). An endless tween holds the
// routine until it is killed.
#include "platform/routine/routine.h"
#include "platform/tween/tween.h"

namespace qm {

class WaitTween {
public:
    explicit WaitTween(TweenHandle tween) noexcept : tween_(std::move(tween)) {}
    bool await_ready() const noexcept { return !tween_.IsActive(); }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

private:
    TweenHandle tween_;
};

}  // namespace qm

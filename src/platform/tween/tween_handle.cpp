/*
 * Forwards handle calls to the tween state, if it still exists. Each method locks the weak
 * reference for the length of the call and skips its work when the state is gone, so chained
 * settings need no checks. The sequence methods turn "after", "together with" and "at" into
 * positions and leave it to SequenceState to accept or refuse the member.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/log.h"
#include "platform/tween/sequence_state.h"

namespace qm {

bool TweenHandle::IsActive() const {
    auto state = Lock();
    return state && state->Active();
}

void TweenHandle::Kill(bool complete) {
    // The locked pointer keeps the state alive until Kill returns, even if a completion callback
    // drops the other owners.
    if (auto state = Lock()) state->Kill(complete);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto state = Lock()) state->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Negative, infinite and NaN delays all become 0.
    if (auto state = Lock()) state->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    auto state = Lock();
    if (!state) return *this;
    // -1 passes as endless, while 0 or -5 becomes 1.
    if (loops == 0 || loops < -1) {
        log::Warningf("Tween loops {} refused; it plays once", loops);
        loops = 1;
    }
    // Changed without a warning; an ordinary tween keeps Yoyo.
    if (type == LoopType::Yoyo && dynamic_cast<tween_detail::SequenceState*>(state.get())) {
        type = LoopType::Restart;
    }
    state->loops = loops;
    state->loopType = type;
    return *this;
}

TweenHandle& TweenHandle::SetClock(TweenClock clock) {
    if (auto state = Lock()) state->unscaled = clock == TweenClock::Unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (auto state = Lock()) state->target = target;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback callback) {
    if (auto state = Lock()) state->onComplete = std::move(callback);
    return *this;
}

float TweenHandle::Duration() const {
    auto state = Lock();
    return state ? state->duration : 0.0f;
}

namespace {
// The cast is unchecked, so a SequenceHandle must be built on a SequenceState. Callers test for
// null first.
tween_detail::SequenceState* AsSequence(const std::shared_ptr<tween_detail::TweenState>& state) {
    return static_cast<tween_detail::SequenceState*>(state.get());
}
}  // namespace

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    auto state = Lock();
    // After members of 0.5 s and 0.8 s that both start at 0, the next one starts at 0.8. An
    // expired `tween` locks to null and adds nothing.
    if (state) AsSequence(state)->Insert(AsSequence(state)->End(), tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    auto state = Lock();
    // Takes the start of the last member accepted; intervals and callbacks do not move it.
    if (state) AsSequence(state)->Insert(AsSequence(state)->LastPosition(), tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float position, const TweenHandle& tween) {
    auto state = Lock();
    if (state) AsSequence(state)->Insert(position, tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    auto state = Lock();
    if (state && std::isfinite(seconds) && seconds > 0) {
        // Moves only the end: 0.3 s of tween plus an interval of 0.2 puts the next Append at 0.5.
        AsSequence(state)->ExtendTo(AsSequence(state)->End() + seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(TweenCallback callback) {
    auto state = Lock();
    // A callback has no length, so a tween appended next starts at the same time but is handled
    // after it, in placement order.
    if (state) AsSequence(state)->InsertCallback(AsSequence(state)->End(), std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float position, TweenCallback callback) {
    auto state = Lock();
    if (state) AsSequence(state)->InsertCallback(position, std::move(callback));
    return *this;
}

}  // namespace qm

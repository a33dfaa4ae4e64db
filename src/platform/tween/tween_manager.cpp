/*
 * Keeps the list of tweens and sequences and moves each top-level one forward once per tick. New
 * states go to the back of the list, Tick adds the frame's time to `elapsed` and hands the sum to
 * GoTo, and SweepEnded drops the ones that have ended. Nothing is erased while `ticking_` is set,
 * so setters and callbacks may add or kill tweens in the middle of the loop.
 */
#include "platform/tween/tween_manager.h"

#include <cmath>
#include <exception>

#include "platform/log.h"

namespace qm {

TweenHandle TweenManager::Add(std::shared_ptr<tween_detail::TweenState> state, float duration) {
    // NaN compares false with everything, so `duration < 0` alone would let it through.
    if (!std::isfinite(duration) || duration < 0) {
        log::Warningf("Tween duration {} refused; it ends at once", duration);
        duration = 0;
    }
    state->duration = duration;
    // A callback may add a tween during a tick; erasing then would shift the indexes Tick is
    // walking, so the sweep waits for the end of the tick.
    if (!ticking_) SweepEnded();
    tweens_.push_back(state);
    return TweenHandle(state);
}

TweenHandle TweenManager::DelayedCall(float seconds, TweenCallback callback) {
    // The delay does all the waiting: with duration 0 the tween completes on the first GoTo that
    // reaches it.
    TweenHandle handle = Add(Make<tween_detail::CallTween>(std::move(callback)), 0);
    handle.SetDelay(seconds);
    return handle;
}

SequenceHandle TweenManager::Sequence() {
    auto state = Make<tween_detail::SequenceState>();
    if (!ticking_) SweepEnded();
    tweens_.push_back(state);
    return SequenceHandle(state);
}

void TweenManager::Tick(const GameTime& time) {
    if (ticking_) {
        log::Error("TweenManager::Tick called from inside a tick; ignored");
        return;
    }
    ticking_ = true;
    const std::size_t count = tweens_.size();  // tweens made during the tick start next frame
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<tween_detail::TweenState> tween = tweens_[i];  // the vector may grow
        if (tween->inSequence || !tween->Active()) continue;
        tween->elapsed += tween->unscaled ? time.unscaledDeltaTime : time.deltaTime;
        try {
            tween->GoTo(tween->elapsed);
        } catch (const std::exception& e) {
            log::Errorf("A tween stopped with an exception: {}", e.what());
            tween->Kill(false);
        } catch (...) {
            log::Error("A tween stopped with an unknown exception");
            tween->Kill(false);
        }
    }
    ticking_ = false;
    SweepEnded();
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<tween_detail::TweenState> tween = tweens_[i];
        if (!tween->inSequence) killed += tween->KillTarget(target, complete);
    }
    if (!ticking_) SweepEnded();
    return killed;
}

void TweenManager::KillAll(bool complete) {
    // Walks a copy, because completing a tween can run a callback that adds another and so changes
    // `tweens_`. Tweens added that way are not killed.
    std::vector<std::shared_ptr<tween_detail::TweenState>> all = tweens_;
    for (auto& tween : all) {
        if (!tween->inSequence) tween->Kill(complete);
    }
    if (!ticking_) SweepEnded();
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& tween : tweens_)
        n += !tween->inSequence && tween->Active();
    return n;
}

void TweenManager::SweepEnded() {
    // Sequence members live on through their sequence.
    std::erase_if(tweens_, [](const auto& tween) { return tween->inSequence || !tween->Active(); });
}

}  // namespace qm

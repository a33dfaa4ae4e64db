/*
 * Turns a time on a tween's timeline into a pass and a position within it, and keeps the started,
 * completed and killed flags. GoTo waits out the delay, calls OnStart once, closes each pass it
 * has jumped over with ApplyAt and OnNewPass, then applies the current position. Kill(true)
 * reaches the end through the same GoTo.
 */
#include "platform/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm::tween_detail {
namespace {
// Frame times are floats: ten frames of 0.1 s should reach a mark set at 1 s.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

double TweenState::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

// Odd Yoyo passes run backwards and so end at 0; other passes end at `duration`.
double TweenState::PassEnd(int pass) const {
    return loopType == LoopType::Yoyo && pass % 2 == 1 ? 0.0 : static_cast<double>(duration);
}

bool TweenState::GoTo(double t) {
    if (killed_) return false;
    if (completed_) return true;
    if (t + kTimeTolerance < delay) return false;
    if (!started_) {
        started_ = true;
        OnStart();
        if (killed_) return false;  // its own start may kill it
    }
    const double active = std::max(0.0, t - delay);
    const int passes = std::max(loops, 1);
    const bool endless = loops < 0;
    if (duration <= 0 || (!endless && active + kTimeTolerance >= static_cast<double>(duration) * passes)) {
        const int lastPass = duration <= 0 ? 0 : passes - 1;
        while (pass_ < lastPass) {
            ApplyAt(PassEnd(pass_));
            ++pass_;
            OnNewPass();
        }
        ApplyAt(PassEnd(lastPass));
        // Set before the callback, so that a Kill made from inside onComplete returns at once.
        completed_ = true;
        if (onComplete) onComplete();
        return true;
    }
    // With duration 0.5, no delay and t = 0.7, `pass` is 1 and `passTime` 0.2; a Yoyo tween then
    // applies 0.3. The tolerance can enter a pass slightly early, hence the clamp to 0 below.
    const int pass = static_cast<int>(std::floor((active + kTimeTolerance) / duration));
    const double passTime = std::max(0.0, active - static_cast<double>(pass) * duration);
    while (pass_ < pass) {
        ApplyAt(PassEnd(pass_));
        ++pass_;
        OnNewPass();
        if (killed_) return false;
    }
    const bool backwards = loopType == LoopType::Yoyo && pass % 2 == 1;
    ApplyAt(backwards ? duration - passTime : passTime);
    return false;
}

void TweenState::Kill(bool complete) {
    if (killed_ || completed_) return;
    if (complete) {
        // In its third pass `pass_` is 2, so `loops` becomes 3 and TotalDuration is finite.
        if (loops < 0) loops = pass_ + 1;  // end the pass it is in
        GoTo(TotalDuration());
    }
    killed_ = true;
}

int TweenState::KillTarget(const void* matching, bool complete) {
    if (target != matching || !Active()) return 0;
    Kill(complete);
    return 1;
}

void TweenState::Rewind() {
    completed_ = false;
    pass_ = 0;
    elapsed = 0;
}

}  // namespace qm::tween_detail

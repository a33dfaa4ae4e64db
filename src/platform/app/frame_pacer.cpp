#include "platform/app/frame_pacer.h"

#include <algorithm>

namespace qm {

FramePacer::FramePacer(bool enabled, double framesPerSecond)
    : enabled_(enabled), period_(1.0 / std::max(1.0, framesPerSecond)) {}

void FramePacer::Watch(double now) {
    if (last_ >= 0) intervals_[watched_++] = now - last_;
    last_ = now;
    if (watched_ < kWindow) return;
    watched_ = 0;
    std::nth_element(intervals_, intervals_ + kWindow / 2, intervals_ + kWindow);
    if (intervals_[kWindow / 2] < kFastestDisplayInterval) {
        pacing_ = true;
        due_ = now;
    }
}

double FramePacer::SleepBefore(double now) {
    if (!enabled_) return 0;
    if (!pacing_) {
        Watch(now);
        if (!pacing_) return 0;
    }
    const double start = std::max(now, due_);
    // Late by more than a frame: start the schedule afresh rather than hurry to catch up.
    due_ = start - due_ > period_ ? start + period_ : due_ + period_;
    return start - now;
}

}  // namespace qm

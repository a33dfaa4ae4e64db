#include "platform/app/frame_pacer.h"

#include <algorithm>

namespace qm {

FramePacer::FramePacer(bool enabled, double framesPerSecond)
    : enabled_(enabled), period_(1.0 / std::max(1.0, framesPerSecond)) {}

void FramePacer::OnPresent(double seconds) {
    if (!Probing()) return;
    probe_[probed_++] = seconds;
    if (Probing()) return;
    std::nth_element(probe_, probe_ + kProbePresents / 2, probe_ + kProbePresents);
    presentsWait_ = probe_[kProbePresents / 2] >= kWaitingPresent;
}

double FramePacer::SleepBefore(double now) {
    if (!enabled_ || Probing() || presentsWait_) return 0;
    if (due_ < 0) due_ = now;
    const double start = std::max(now, due_);
    // Late by more than a frame: start the schedule afresh rather than hurry to catch up.
    due_ = start - due_ > period_ ? start + period_ : due_ + period_;
    return start - now;
}

}  // namespace qm

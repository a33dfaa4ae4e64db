/*
 * Interpolates linearly on accumulated frame time: from 10 to 0 over 0.6 s, Advance returns 7.5
 * after 0.15 s.
 */
#include "logistics/vehicles/speed_ramp.h"

#include "platform/math.h"

namespace qm {

void SpeedRamp::Start(Kind kind, float fromSpeed, float toSpeed, float duration) {
    kind_ = kind;
    from_ = fromSpeed;
    to_ = toSpeed;
    duration_ = duration;
    elapsed_ = 0;
    finished_ = false;
}

float SpeedRamp::Advance(float deltaTime) {
    finished_ = false;
    if (kind_ == Kind::None) return to_;
    elapsed_ += deltaTime;
    // A zero duration ends here, before the division below.
    if (elapsed_ >= duration_) {
        kind_ = Kind::None;
        finished_ = true;
        return to_;
    }
    return Lerp(from_, to_, elapsed_ / duration_);
}

}  // namespace qm

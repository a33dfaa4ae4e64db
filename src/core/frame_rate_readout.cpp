/*
 * Counts frames and sums their real durations until at least one second has gathered, then shows
 * the rounded average and starts a new count.
 */
#include "core/frame_rate_readout.h"

#include <cmath>
#include <string>

#include "core/simple_widgets.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"

namespace qm {

FrameRateReadout::FrameRateReadout(Node& canvas)
    : root_(MakeText(canvas, "FrameRate", "", {90, 40}, {160, 60}, 32)), label_(*root_.GetLabel()) {}

void FrameRateReadout::Update(float unscaledDeltaTime) {
    frames_ += 1;
    elapsed_ += unscaledDeltaTime;
    if (elapsed_ < 1) return;
    // Divides by the time really gathered: 61 frames in 1.02 s read 60.
    lastFps_ = static_cast<int>(std::lround(frames_ / elapsed_));
    label_.SetText(std::to_string(lastFps_));
    frames_ = 0;
    elapsed_ = 0;
}

}  // namespace qm

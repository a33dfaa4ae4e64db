#pragma once
// The crystal price of skipping any wait, shared by every timer that can be skipped.

namespace qm {

// max(1, whole part of secondsLeft * crystalPerSec, toward zero), computed in 32-bit floats.
// A wait that is over, or a nonsensical input, still costs the minimum of 1.
int CrystalSkipPrice(float secondsLeft, float crystalPerSec);

}  // namespace qm

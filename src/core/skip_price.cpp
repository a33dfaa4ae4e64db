/*
 * Prices a wait in crystals, clamped to the range 1 to INT_MAX.
 */
#include "core/skip_price.h"

#include <climits>
#include <cmath>

namespace qm {

int CrystalSkipPrice(float secondsLeft, float crystalPerSec) {
    float raw = secondsLeft * crystalPerSec;
    if (!(raw >= 1)) return 1;  // also NaN
    // As a float INT_MAX becomes 2147483648, so anything below it fits the cast.
    if (raw >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(std::trunc(raw));
}

}  // namespace qm

#include "platform/random.h"

#include <cmath>
#include <limits>

namespace qm {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(engine_));
}

double Random::Range(double min, double max) {
    if (!(max > min)) return min;
    // uniform_real_distribution is half-open; widen the top by one ulp so max itself can come up.
    std::uniform_real_distribution<double> d(min,
                                             std::nextafter(max, std::numeric_limits<double>::infinity()));
    double v = d(engine_);
    return v > max ? max : v;
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    float v = static_cast<float>(Range(static_cast<double>(min), static_cast<double>(max)));
    if (v < min) return min;
    return v > max ? max : v;
}

}  // namespace qm

#pragma once
// Converting numbers that came from outside (save files, settings, remote values, content)
// to integers without undefined behaviour: a float outside the integer's range must never
// reach a plain cast.
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace qm {

// True when `v` lies in [min, max] of Int once truncated. The upper bound is compared as the
// exact power of two just past max (2^63 for int64), since max itself rounds up to it as a
// double and would let 2^63 through.
template <class Int>
constexpr bool FitsInteger(double v) {
    static_assert(std::is_integral_v<Int>);
    using Limits = std::numeric_limits<Int>;
    constexpr double kPastMax = 2.0 * static_cast<double>(Limits::max() / 2 + 1);
    constexpr double kMin = static_cast<double>(Limits::min());  // 0 or -2^k: exact
    // Anything above kMin - 1 truncates to kMin or more; for 64 bits kMin - 1 rounds to kMin.
    return (v >= kMin || v > kMin - 1.0) && v < kPastMax;
}

// The integer `v` stands for, when it is finite, whole and in range; nullopt otherwise.
template <class Int>
std::optional<Int> ExactInteger(double v) {
    if (!std::isfinite(v) || v != std::trunc(v) || !FitsInteger<Int>(v)) return std::nullopt;
    return static_cast<Int>(v);
}

// `v` truncated toward zero and held to Int's range; NaN gives 0.
template <class Int>
Int ClampToInteger(double v) {
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(v)) return 0;
    if (FitsInteger<Int>(v)) return static_cast<Int>(v);
    return v < 0 ? Limits::min() : Limits::max();
}

}  // namespace qm

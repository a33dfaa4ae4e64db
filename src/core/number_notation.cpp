/*
 * Keeps one notation for the whole process and writes amounts from a thousand up as a mantissa and
 * a power of ten.
 */
#include "core/number_notation.h"

#include <cmath>

#include "core/number_text.h"

namespace qm {
namespace {

NumberNotation& NotationStorage() {
    static NumberNotation notation = NumberNotation::suffixes;
    return notation;
}

constexpr int kMantissaDecimals = 2;

}  // namespace

NumberNotation CurrentNumberNotation() {
    return NotationStorage();
}
void SetNumberNotation(NumberNotation notation) {
    NotationStorage() = notation;
}

std::string_view NotationName(NumberNotation notation) {
    switch (notation) {
        case NumberNotation::suffixes:
            return "suffixes";
        case NumberNotation::scientific:
            return "scientific";
        case NumberNotation::engineering:
            return "engineering";
    }
    return "?";
}

std::optional<NumberNotation> NotationFromInt(int value) {
    // Relies on the enumerators running without gaps from 0 to engineering, the last; one added
    // after it needs this bound moved.
    if (value < 0 || value > static_cast<int>(NumberNotation::engineering)) return std::nullopt;
    return static_cast<NumberNotation>(value);
}

std::optional<std::string> ExponentText(double number, NumberNotation notation) {
    // The negated comparison also turns away NaN, which a plain "number < 1000" would let through.
    if (notation == NumberNotation::suffixes || !(number >= 1000) || !std::isfinite(number))
        return std::nullopt;
    const int step = notation == NumberNotation::engineering ? 3 : 1;
    int exponent = static_cast<int>(std::floor(std::log10(number)));
    // In engineering, 12345 starts with exponent 4 and drops to 3, so the mantissa is 12.345
    // before rounding.
    exponent -= exponent % step;
    // Rounding may carry the mantissa to the next step (9.996e3 reads 1.00e4, never 10.00e3);
    // log10 of a power of ten may also land a hair below it.
    const double scale = std::pow(10.0, kMantissaDecimals);
    // In engineering, 999996 has exponent 3 and a mantissa rounding to 1000.00, so the exponent
    // becomes 6 and the text 1.00e6.
    if (std::round(number / std::pow(10.0, exponent) * scale) / scale >= std::pow(10.0, step))
        exponent += step;
    const std::string mantissa = FixedText(number / std::pow(10.0, exponent), kMantissaDecimals);
    return mantissa + "e" + std::to_string(exponent);
}

}  // namespace qm

#include "core/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace qm {
namespace {

NumberCulture& CurrentCultureStorage() {
    static NumberCulture culture;
    return culture;
}

// True when |value| lies exactly half-way between two neighbours with `decimals` decimals.
// Writing |value| = m * 2^e with m odd, value * 10^d = m * 5^d * 2^(d + e) has a fractional
// part of exactly one half precisely when d + e == -1.
bool IsTie(double value, int decimals) {
    if (value == 0 || !std::isfinite(value)) return false;
    int exponent = 0;
    double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    while ((mantissa & 1u) == 0) {
        mantissa >>= 1;
        ++exponent;
    }
    return exponent == -(decimals + 1);
}

std::string PrintFixed(double value, int decimals) {
    char buffer[512];
    int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < sizeof buffer) return std::string(buffer, length);
    std::string big(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(big.data(), big.size(), "%.*f", decimals, value);
    big.resize(static_cast<std::size_t>(length));
    return big;
}

// Adds one unit in the last place to the digits of `text` (sign and point left alone).
void IncrementMagnitude(std::string& text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '.' || c == '-') continue;
        if (c < '9') {
            ++c;
            return;
        }
        c = '0';
    }
    // Every digit carried over: one more leading digit.
    std::size_t firstDigit = (!text.empty() && text[0] == '-') ? 1 : 0;
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(firstDigit), '1');
}

void ApplyCulture(std::string& text) {
    char separator = NumberCulture::Current().decimalSeparator;
    if (separator == '.') return;
    for (char& c : text) {
        if (c == '.') c = separator;
    }
}

}  // namespace

const NumberCulture& NumberCulture::Current() {
    return CurrentCultureStorage();
}
void NumberCulture::SetCurrent(const NumberCulture& culture) {
    CurrentCultureStorage() = culture;
}

std::string FixedText(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text;
    if (IsTie(value, decimals)) {
        // The C library breaks ties towards the even digit; the designers' patterns break
        // them away from zero. The tie has exactly one more digit, so print that and round up.
        text = PrintFixed(value, decimals + 1);
        text.pop_back();                     // the final '5'
        if (decimals == 0) text.pop_back();  // the point
        IncrementMagnitude(text);
    } else {
        text = PrintFixed(value, decimals);
    }
    ApplyCulture(text);
    return text;
}

std::string PaddedWholeText(double wholeValue, int minDigits) {
    std::string text = FixedText(wholeValue, 0);
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (digits.find_first_not_of('0') == std::string::npos) negative = false;  // "-0" reads as 0
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

double RoundHalfEven(double value) {
    double rounded = std::round(value);  // ties away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2 * std::round(value / 2);
    return rounded;
}

}  // namespace qm

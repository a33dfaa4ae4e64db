#pragma once
// Low-level number-to-text conversions behind every money and timer text on screen.
//
// They follow the usual composite-format conventions the designers write patterns in:
// "F<n>" is fixed-point with exactly n decimals, the exact binary value rounded to the
// nearest and a tie (exactly half-way) away from zero; "0"/"00" is a whole number padded to
// at least one or two digits. The decimal separator is the current culture's.
#include <string>

namespace qm {

// The device's number conventions. Invariant (a point) unless the settings say otherwise.
struct NumberCulture {
    char decimalSeparator = '.';

    static const NumberCulture& Current();
    static void SetCurrent(const NumberCulture& culture);
};

// "F<decimals>": FixedText(1234.5678, 3) == "1234.568"; FixedText(0.0625, 3) == "0.063".
std::string FixedText(double value, int decimals);

// "0" (minDigits 1) or "00" (minDigits 2) of a value already rounded to a whole number.
// A rounded zero never shows a minus sign.
std::string PaddedWholeText(double wholeValue, int minDigits);

// Nearest whole number, a tie going to the even neighbour (how the timers round seconds).
double RoundHalfEven(double value);

}  // namespace qm
